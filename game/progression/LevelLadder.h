#pragma once

#include <cstddef>

namespace game {

// The rules of the level ladder and of its achievements that need no panel: pages, buying the
// next level and claiming a reward, each written to the store in one transaction.
namespace LevelLadder {

// The zero-based page holding a level, with `perPage` buttons a page.
int PageOf(int levelIndex, int perPage);
// The zero-based index of the last page, and the number of pages.
int LastPage(int totalLevels, int perPage);
int PageCount(int totalLevels, int perPage);

// The level after the highest open one, while the ladder is not complete; -1 otherwise.
int NextLevel();

enum class BuyResult { Bought, TooFewCoins, NothingToBuy, StoreFailed };
// Opens the next level for `price` coins: the balance, "unlockedLevelIndex" and
// "UnplayedLevelsIndex" reach the store together, and the state store follows only then.
BuyResult BuyNextLevel(int price);

// An achievement of the one-based `levelNumber` is reached once that level is open.
bool Reached(int levelNumber, int unlockedLevelIndex);

enum class ClaimResult { Claimed, Unreached, AlreadyClaimed, NoSuchEntry, StoreFailed };
// Gives the reward of achievement `entry`: its owned flag in the container's stored array, the
// claimed flag and the owned list, together. An item kind outside the three gives nothing but
// is still marked claimed.
ClaimResult ClaimAchievement(std::size_t entry);

}  // namespace LevelLadder
}  // namespace game
