/*
 * Carries the stored preferences over into GameValues. The profile, level and coin values, the
 * volumes, the free-play selections and the language have separate loaders that do not use each
 * other's results. The free-play loader checks each stored index against the container's item
 * count before handing it to ApplySelection, the same step a tap in the shop ends with.
 */
#include "game/screens/StoredProgress.h"

#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/storage/JsonFieldReport.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progression/ShopInventory.h"
#include "game/state/ActionManager.h"
#include "game/state/GameValues.h"

namespace game {

using engine::PlayerPrefs;

void StoredProgress::Load() {
    if (PlayerPrefs::HasKey("profile")) {
        const std::string text = PlayerPrefs::GetString("profile");
        engine::JsonFieldReport report;
        if (auto profile = engine::JsonUtility::FromJson<PlayerProfile>(text)) {
            // A field that cannot be read keeps a new profile's value; the rest is the player's.
            for (const auto& problem : report.problems()) {
                engine::Log::Warning("stored progress: \"profile\" field \"", problem.field, "\" ",
                                     problem.what, "; it counts as in a new profile");
            }
            // Brings the list to exactly five entries: 2, 1 becomes 2, 1, 0, 0, 0, and a list of
            // seven loses its last two.
            if (profile->numberOfCupWins.size() != 5) profile->numberOfCupWins.resize(5, 0);
            GameValues.playerProfile = *profile;
        } else {
            // Left on disk as it is: the next result writes a new one, nothing else is lost.
            engine::Log::Warning("stored progress: \"profile\" is unreadable; playing with a new ",
                                 "profile until the next result is stored");
        }
    }
    // One level for each pairing of a map with an obstacle combination: 4 maps and 5 combinations
    // would make 20.
    GameValues.totalLevels = GameValues.maxMaps * GameValues.maxObstacleCombinations;
    if (!PlayerPrefs::HasKey("unlockedLevelIndex")) {
        // Stored before the event is raised, so a listener that reads the preference finds 0.
        // GameValues receives the index only after the event.
        PlayerPrefs::SetInt("unlockedLevelIndex", 0);
        ActionManager::OnSetLeagueButtonUnlocked.Raise();
    }
    GameValues.unlockedLevelIndex = PlayerPrefs::GetInt("unlockedLevelIndex");
    if (!PlayerPrefs::HasKey("earnedCoinAmount")) PlayerPrefs::SetInt("earnedCoinAmount", 0);
    GameValues.earnedCoinAmount = PlayerPrefs::GetInt("earnedCoinAmount");
}

void StoredProgress::LoadVolumes() {
    GameValues.volumeBG = PlayerPrefs::GetFloat("music", 0.5f);
    GameValues.volumeSFX = PlayerPrefs::GetFloat("sound", 1.0f);
}

int StoredProgress::SetInitialFreeplayData(const std::string& playerPrefsKey) {
    if (!PlayerPrefs::HasKey(playerPrefsKey)) {
        PlayerPrefs::SetInt(playerPrefsKey, 0);
        return 0;
    }
    return PlayerPrefs::GetInt(playerPrefsKey);
}

int StoredProgress::SelectionCount(const std::string& container) {
    return ShopInventory::ItemCount(container);
}

// The value is not checked here: LoadInitialFreeplayData and ShopSelectableItemButton::OnItemClick
// test the index against the item count first. An unknown container name changes nothing.
void StoredProgress::ApplySelection(const std::string& container, int value) {
    if (container == "MapContainer") {
        GameValues.mapDataIndex = value;
    } else if (container == "PowerupContainer") {
        // The cast needs the PowerUps values to run in the same order as the items of the
        // container.
        GameValues.PowerUp = static_cast<GameValues::PowerUps>(value);
    } else if (container == "ObstacleContainer") {
        GameValues.SetObstacleVariation(value);
    } else if (container == "EnvContainer") {
        GameValues.envSpriteNum = value;
    } else if (container == "PuckContainer") {
        GameValues.puckSpriteNum = value;
    } else if (container == "PaddleContainer") {
        GameValues.paddleSpriteNum = value;
    }
}

void StoredProgress::LoadInitialFreeplayData() {
    const char* containers[] = {"MapContainer", "PowerupContainer", "ObstacleContainer",
                                "EnvContainer", "PuckContainer",    "PaddleContainer"};
    for (const char* container : containers) {
        // The same spelling is used for the environment and obstacle keys in
        // SwipeScrollBar::OnEnable, so a change to the suffix has to be made there too.
        const std::string key = std::string(container) + " SelectedBtnIndex";
        int value = SetInitialFreeplayData(key);
        const int count = SelectionCount(container);
        if (value < 0 || value >= count) {
            // An edited or damaged store would ask the match for an item that does not exist.
            engine::Log::Warning("stored progress: \"", key, "\" is ", value, ", not 0 to ",
                                 count - 1, "; using 0");
            // Only the value in use is replaced; the stored one stays as it is. With six items a
            // stored 9 is reported as "not 0 to 5". A count of 0 rejects every value, and 0 is
            // still applied.
            value = 0;
        }
        ApplySelection(container, value);
    }
    GameValues.goalDeviation = 0;
}

void StoredProgress::LoadLanguage() {
    const std::string language = PlayerPrefs::GetString(engine::Localization::kLanguageKey);
    // When the stored language is already the current one there is nothing to restore.
    if (language == engine::Localization::CurrentLanguage()) return;
    engine::Localization::RestoreLanguage();  // logs a stored name that has no table
}

}  // namespace game
