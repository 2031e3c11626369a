#pragma once

#include <string>
#include <vector>

namespace game {

// The shop's item containers as the store keeps them: one JSON bool array of owned flags per
// container (the JsonHelper wrapper) under the container's name, and the selected item under
// "<name> SelectedBtnIndex". The shop, the achievements and free play all read them here.
namespace ShopInventory {

// "PowerupContainer", "PuckContainer", "EnvContainer", "ObstacleContainer", "PaddleContainer",
// "MapContainer" ("DailyBonusContainer" holds no items).
const std::vector<std::string>& Containers();
// How many items a container offers; 0 for a container that is not one of the above.
int ItemCount(const std::string& container);
std::string SelectionKey(const std::string& container);
// A container met for the first time: item 0 owned; power-ups and pucks 0-4; environments 0, 1.
std::vector<bool> FirstTimeOwned(const std::string& container, int count);
// The stored flags fitted to `count` items: absent gives the first-time ownership, unreadable
// too (logged); a longer array is cut, a shorter one leaves the rest not owned. Reads only.
std::vector<bool> Owned(const std::string& container, int count);
bool StoreOwned(const std::string& container, const std::vector<bool>& flags);
// The stored selection; absent, or past the last of `count` items, is 0 (and stored so).
int Selected(const std::string& container, int count);
// The positions of the owned items, in order (availedPowers, availedEnvironments, availedPucks).
std::vector<int> OwnedIds(const std::vector<bool>& flags);

}  // namespace ShopInventory
}  // namespace game
