/*
 * Computes the pages of the level ladder, sells the next level and hands out achievement rewards,
 * with GameValues as the state in memory and PlayerPrefs as the store. BuyNextLevel and
 * ClaimAchievement keep one order: checks that return early, new values prepared in locals, writes
 * inside a PlayerPrefs::Transaction, and GameValues changed only after Commit succeeds. A refused
 * write therefore leaves the game state as it was. Level indices are zero-based here, while
 * achievements and log lines count levels from one.
 */
#include "game/progression/LevelLadder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ShopInventory.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"

namespace game::LevelLadder {

using engine::PlayerPrefs;

namespace {

void AddOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The cases follow the numbers of LevelAchievements::ItemType. Any other type gives null, which
// the caller must test before adding to the list.
std::vector<int>* OwnedListOf(int itemType) {
    switch (itemType) {
        case 0:
            return &GameValues.availedPowers;
        case 1:
            return &GameValues.availedEnvironments;
        case 2:
            return &GameValues.availedPucks;
        default:
            return nullptr;
    }
}

}  // namespace

// With 12 buttons a page, level index 11 is on page 0 and index 12 on page 1. A page size of zero
// or less gives page 0 instead of a division by zero.
int PageOf(int levelIndex, int perPage) {
    return perPage > 0 && levelIndex > 0 ? levelIndex / perPage : 0;
}

int LastPage(int totalLevels, int perPage) {
    // The last level has index totalLevels - 1: 24 levels at 12 a page end at index 23, on page 1.
    // With no levels, PageOf receives -1 and answers 0.
    return PageOf(totalLevels - 1, perPage);
}

int PageCount(int totalLevels, int perPage) {
    // Adding perPage - 1 rounds the division up: 25 levels at 12 a page give 36 / 12 = 3 pages.
    return perPage > 0 && totalLevels > 0 ? (totalLevels + perPage - 1) / perPage : 0;
}

int NextLevel() {
    const int next = GameValues.unlockedLevelIndex + 1;
    // The index must stay below the count: with 10 levels and index 9 open, next is 10 and the
    // answer is -1.
    return next < GameValues.totalLevels ? next : -1;
}

BuyResult BuyNextLevel(int price) {
    const int next = NextLevel();
    if (next < 0) return BuyResult::NothingToBuy;
    if (GameValues.earnedCoinAmount < price) return BuyResult::TooFewCoins;
    std::vector<int> unplayed;
    if (PlayerPrefs::HasKey("UnplayedLevelsIndex"))
        unplayed = JsonHelper::FromJson<int>(PlayerPrefs::GetString("UnplayedLevelsIndex"));
    AddOnce(unplayed, next);
    const int coins = GameValues.earnedCoinAmount - price;

    PlayerPrefs::Transaction purchase;
    // The chain stops at the first refused write, so Commit is reached only when all three values
    // were accepted.
    if (!PlayerPrefs::SetInt("earnedCoinAmount", coins) ||
        !PlayerPrefs::SetInt("unlockedLevelIndex", next) ||
        !PlayerPrefs::SetString("UnplayedLevelsIndex", JsonHelper::ToJson(unplayed)) ||
        !purchase.Commit()) {
        engine::Log::Error("levels: buying level ", next + 1, " was not stored; nothing spent");
        return BuyResult::StoreFailed;
    }
    GameValues.earnedCoinAmount = coins;
    GameValues.unlockedLevelIndex = next;
    GameValues.unplayedLevelsIndex = std::move(unplayed);
    engine::Log::Info("levels: level ", next + 1, " bought for ", price, " coins, ", coins,
                      " left");
    return BuyResult::Bought;
}

bool Reached(int levelNumber, int unlockedLevelIndex) {
    // The index is zero-based and the number one-based: with index 4 open, level 5 is reached and
    // level 6 is not.
    return unlockedLevelIndex + 1 >= levelNumber;
}

ClaimResult ClaimAchievement(std::size_t entry) {
    // List returns by value; binding the result to a const reference keeps it alive to the end of
    // the function, so the reference to its entry below stays valid.
    const auto& list = LevelAchievements::List();
    if (entry >= list.size()) return ClaimResult::NoSuchEntry;
    const LevelAchievements::Entry& achievement = list[entry];
    if (!Reached(achievement.levelIndex, GameValues.unlockedLevelIndex))
        return ClaimResult::Unreached;
    std::vector<bool> claimed = LevelAchievements::Claimed();
    if (claimed[entry]) return ClaimResult::AlreadyClaimed;
    claimed[entry] = true;

    const std::string container = LevelAchievements::ContainerOf(achievement.itemType);
    // A type without a container counts zero items, so no index passes the range check and nothing
    // is given.
    const int count = container.empty() ? 0 : ShopInventory::ItemCount(container);
    const bool gives = achievement.itemIndex >= 0 && achievement.itemIndex < count;
    if (!gives) {
        engine::Log::Warning("levels: achievement ", entry, " names item ", achievement.itemIndex,
                             " of kind ", achievement.itemType, ", which does not exist; ",
                             "it is marked claimed and gives nothing");
    }
    std::vector<bool> owned;
    if (gives) {
        // Absent until the shop's first opening: then the first-time ownership is the base.
        owned = ShopInventory::Owned(container, count);
        owned[static_cast<size_t>(achievement.itemIndex)] = true;
    }

    PlayerPrefs::Transaction claim;
    if (!LevelAchievements::StoreClaimed(claimed) ||
        (gives && !ShopInventory::StoreOwned(container, owned)) || !claim.Commit()) {
        engine::Log::Error("levels: the claim of achievement ", entry, " was not stored");
        return ClaimResult::StoreFailed;
    }
    GameValues.isLevelAchievementClaimed = claimed;
    if (gives) {
        // Once only: a second copy would weigh the item twice in a level's random pick.
        if (std::vector<int>* ownedList = OwnedListOf(achievement.itemType))
            AddOnce(*ownedList, achievement.itemIndex);
    }
    engine::Log::Info("levels: achievement ", entry, " claimed");
    return ClaimResult::Claimed;
}

}  // namespace game::LevelLadder
