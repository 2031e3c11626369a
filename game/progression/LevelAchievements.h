#pragma once

#include <string>
#include <vector>

namespace game {

// The level achievements: each names a level whose opening earns a shop item. The list is
// data (menu/achievements.json); the claimed flags are stored under "isLevelAchievementClaimed".
namespace LevelAchievements {

enum ItemType { kPowerup = 0, kEnv = 1, kPuck = 2 };

struct Entry {
    int levelIndex = 1;  // one-based level number
    int itemType = kPowerup;
    int itemIndex = 0;
};

// The entries in panel order; empty (logged) when the data is unreadable.
std::vector<Entry> List();
// The stored claimed flags fitted to the list: absent or unreadable gives all false (logged
// when unreadable); extra flags are cut, missing ones are false.
std::vector<bool> Claimed();
bool StoreClaimed(const std::vector<bool>& flags);
// The first entry giving this item, or -1.
int EntryFor(int itemType, int itemIndex);
// The shop container an item type fills; empty for a type outside the three.
std::string ContainerOf(int itemType);

}  // namespace LevelAchievements
}  // namespace game
