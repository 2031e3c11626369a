#pragma once

#include <string>

namespace game {

// Fills the state store from the stored preferences, as a menu start does, so that every way
// into a match (the menu or a direct match) continues the player's progress instead of
// overwriting it with a blank one. Absent integer keys are stored with their defaults.
class StoredProgress {
public:
    StoredProgress() = delete;

    // The profile (kept as it is when "profile" is absent or unreadable), the level ladder's
    // size and unlocked level, and the coin balance.
    static void Load();
    // The stored volumes; music 0.5 and sound 1 when absent.
    static void LoadVolumes();
    // The stored integer under key; when absent, stores 0 and returns 0.
    static int SetInitialFreeplayData(const std::string& playerPrefsKey);
    // Puts the item `value` of a free-play container ("MapContainer", "EnvContainer"...) in force.
    static void ApplySelection(const std::string& container, int value);
    // How many items a container offers; 0 for a container the free play does not know.
    static int SelectionCount(const std::string& container);
    // The six free-play selections, then no extra goals.
    static void LoadInitialFreeplayData();
    // The language the player chose last, when one was chosen and can be loaded.
    static void LoadLanguage();
    static constexpr int kEnvironments = 6;
};

}  // namespace game
