#pragma once

#include <string>
#include <vector>

namespace game {

// Build index of the stored-preferences editor; far from the game's own four scenes.
constexpr int kPrefsEditorScene = 50;

struct PrefsKey {
    std::string key;
    int type = 0;  // 0 text, 1 whole number, 2 real number
};

// The game's stored keys and their types, from data/devtools/PrefsKeys.json; empty (logged)
// when the file is missing or damaged.
std::vector<PrefsKey> LoadPrefsKeys();

// Registers the editor scene "prefs-editor": the list of the game's keys over the real store.
void RegisterPrefsEditor();

}  // namespace game
