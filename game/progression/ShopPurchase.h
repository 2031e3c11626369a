#pragma once

#include <string>

namespace game {

// The shop's economy, apart from any panel: buying an item and the owned lists it feeds.
namespace ShopPurchase {

enum class Result {
    Bought,
    AlreadyOwned,       // nothing charged: an owned item is never paid for twice
    InsufficientCoins,  // nothing stored
    UnknownItem,        // no such container or item; nothing stored
    NotStored,          // the store refused the writes; rolled back, nothing changed
};

// The achievement item type a container's items are (0 power-up, 1 environment, 2 puck), or -1.
int ItemTypeOf(const std::string& container);

// Buys item `id` of `container` for `price` coins: the balance, the container's owned flags and,
// when a level achievement gives this item, its claimed flag reach the store in one transaction.
// The game state (coins, owned lists, claimed flags) changes only once that transaction holds.
Result Buy(const std::string& container, int id, int price);

// Rebuilds availedPowers, availedEnvironments and availedPucks from the stored owned flags.
void LoadOwnedLists();

}  // namespace ShopPurchase
}  // namespace game
