/*
 * Reads the achievement list from its data file and pairs it with claimed flags kept in the
 * player's preferences. The two are joined by position alone, so reordering the list hands stored
 * claims to other entries. Nothing is cached here: Claimed and EntryFor each call List again.
 */
#include "game/progression/LevelAchievements.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/JsonHelper.h"

namespace game::LevelAchievements {

NEON_JSON_RECORD(Entry, levelIndex, itemType, itemIndex);

namespace {

constexpr const char* kClaimedKey = "isLevelAchievementClaimed";

struct ListFile {
    std::vector<Entry> achievements;
};
NEON_JSON_RECORD(ListFile, achievements);

}  // namespace

std::vector<Entry> List() {
    ListFile file;
    constexpr const char* kFile = "menu/achievements.json";
    if (!engine::DataFile::Read(kFile, file, "level achievements", "none shown")) return {};
    if (file.achievements.empty()) {
        engine::DataFile::Reject(kFile, "level achievements", "the list is empty", "none shown");
    }
    return file.achievements;
}

std::vector<bool> Claimed() {
    // The list sets the length: with five entries and three stored flags the last two stay false,
    // and with seven stored flags the last two are dropped.
    std::vector<bool> flags(List().size(), false);
    if (!engine::PlayerPrefs::HasKey(kClaimedKey)) return flags;
    const std::string text = engine::PlayerPrefs::GetString(kClaimedKey);
    const std::vector<bool> stored = JsonHelper::FromJson<bool>(text);
    // An empty result counts as unreadable only if the list has entries; with no list there is
    // nothing to lose.
    if (stored.empty() && !flags.empty()) {
        engine::Log::Warning("level achievements: stored claims unreadable (\"", text.substr(0, 60),
                             "\"); every achievement shows unclaimed");
    }
    for (size_t i = 0; i < flags.size() && i < stored.size(); ++i) flags[i] = stored[i];
    return flags;
}

bool StoreClaimed(const std::vector<bool>& flags) {
    return engine::PlayerPrefs::SetString(kClaimedKey, JsonHelper::ToJson(flags));
}

int EntryFor(int itemType, int itemIndex) {
    const std::vector<Entry> list = List();
    for (size_t i = 0; i < list.size(); ++i) {
        // If two entries give the same item, the earlier one wins.
        if (list[i].itemType == itemType && list[i].itemIndex == itemIndex) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string ContainerOf(int itemType) {
    switch (itemType) {
        case kPowerup:
            return "PowerupContainer";
        case kEnv:
            return "EnvContainer";
        case kPuck:
            return "PuckContainer";
        default:
            return {};
    }
}

}  // namespace game::LevelAchievements
