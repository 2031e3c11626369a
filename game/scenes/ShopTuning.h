#pragma once

#include <string>
#include <vector>

#include "engine/storage/JsonUtility.h"

namespace game {

// The shop's prices, one list per container in item order, read from data/menu/shop.json.
struct ShopTuning {
    std::vector<int> PowerupContainer, PuckContainer, EnvContainer, ObstacleContainer,
        PaddleContainer, MapContainer;

    static ShopTuning Load();
    // The price of item `id`; a missing or negative entry costs the list's highest price, so a
    // gap in the data never gives an item away.
    int Price(const std::string& container, int id) const;

private:
    // The container's list; null for a container the shop does not sell from.
    const std::vector<int>* PriceList(const std::string& container) const;
};

NEON_JSON_RECORD(ShopTuning, PowerupContainer, PuckContainer, EnvContainer, ObstacleContainer,
                 PaddleContainer, MapContainer);

}  // namespace game
