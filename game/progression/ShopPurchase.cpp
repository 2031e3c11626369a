/*
 * Sells shop items and rebuilds the owned lists that matches draw from. Buy checks the item, its
 * ownership and the coins in that order, writes the purchase in one transaction, and only then
 * updates GameValues. An item that is also an achievement reward has that achievement marked
 * claimed in the same transaction. LoadOwnedLists goes the other way, from the stored flags to the
 * lists in GameValues.
 */
#include "game/progression/ShopPurchase.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ShopInventory.h"
#include "game/state/GameValues.h"

namespace game::ShopPurchase {
namespace {

using engine::PlayerPrefs;

// The owned list of the game state that a container's purchases extend, or null.
std::vector<int>* OwnedListOf(const std::string& container) {
    if (container == "PowerupContainer") return &GameValues.availedPowers;
    if (container == "EnvContainer") return &GameValues.availedEnvironments;
    if (container == "PuckContainer") return &GameValues.availedPucks;
    // Obstacles, paddles and maps have no such list; Buy then updates only the coins in memory,
    // besides the stored flags.
    return nullptr;
}

}  // namespace

// These numbers must agree with LevelAchievements::ItemType, because Buy passes them to EntryFor.
int ItemTypeOf(const std::string& container) {
    if (container == "PowerupContainer") return 0;
    if (container == "EnvContainer") return 1;
    if (container == "PuckContainer") return 2;
    return -1;
}

Result Buy(const std::string& container, int id, int price) {
    const int count = ShopInventory::ItemCount(container);
    // An unknown container counts 0 items, so any id fails here. The check also guards the
    // indexing of the owned flags below. A price of 0 is accepted.
    if (id < 0 || id >= count || price < 0) {
        engine::Log::Warning("shop: ", container, " has no item ", id, " at ", price, " coins");
        return Result::UnknownItem;
    }
    std::vector<bool> owned = ShopInventory::Owned(container, count);
    // Ownership comes before the coin check, so a player short of coins still learns that the item
    // is owned.
    if (owned[static_cast<size_t>(id)]) {
        engine::Log::Info("shop: ", container, " item ", id, " is owned already");
        return Result::AlreadyOwned;
    }
    if (GameValues.earnedCoinAmount < price) return Result::InsufficientCoins;

    const int coins = GameValues.earnedCoinAmount - price;
    owned[static_cast<size_t>(id)] = true;
    const int type = ItemTypeOf(container);
    const int entry = type >= 0 ? LevelAchievements::EntryFor(type, id) : -1;
    std::vector<bool> claimed;
    {
        // The transaction lives only in this block: it has ended before GameValues is touched, and
        // a failed write returns from inside it without a successful commit.
        PlayerPrefs::Transaction purchase;
        bool stored = PlayerPrefs::SetInt("earnedCoinAmount", coins) &&
                      ShopInventory::StoreOwned(container, owned);
        if (stored && entry >= 0) {
            // An achievement never hands out an item that was already bought.
            claimed = LevelAchievements::Claimed();
            // The entry and the flags come from two separate calls, so the position is checked
            // before it is used.
            if (entry < static_cast<int>(claimed.size())) {
                claimed[static_cast<size_t>(entry)] = true;
                stored = LevelAchievements::StoreClaimed(claimed);
            }
        }
        if (!stored || !purchase.Commit()) {
            engine::Log::Error("shop: buying ", container, " item ", id,
                               " was not stored; coins and items stay as they were");
            return Result::NotStored;
        }
    }
    GameValues.earnedCoinAmount = coins;
    if (std::vector<int>* list = OwnedListOf(container)) {
        // New ids go to the end, so the list is in order of purchase until LoadOwnedLists rebuilds
        // it in ascending order.
        if (std::find(list->begin(), list->end(), id) == list->end()) list->push_back(id);
    }
    // Empty means that no achievement was involved; assigning it anyway would wipe the flags in
    // memory.
    if (!claimed.empty()) GameValues.isLevelAchievementClaimed = claimed;
    engine::Log::Info("shop: bought ", container, " item ", id, " for ", price, " coins; ", coins,
                      " left");
    return Result::Bought;
}

void LoadOwnedLists() {
    // The result of OwnedListOf is dereferenced without a null test, so a name added here must be
    // known there too.
    for (const char* container : {"PowerupContainer", "EnvContainer", "PuckContainer"}) {
        *OwnedListOf(container) = ShopInventory::OwnedIds(
            ShopInventory::Owned(container, ShopInventory::ItemCount(container)));
    }
}

}  // namespace game::ShopPurchase
