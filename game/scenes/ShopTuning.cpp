/*
 * Loads the shop's price lists and answers what an item costs. Load reports a list shorter than
 * its container's item count but leaves it as it is, because Price deals with gaps at lookup.
 */
#include "game/scenes/ShopTuning.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "game/progression/ShopInventory.h"

namespace game {

ShopTuning ShopTuning::Load() {
    ShopTuning tuning;
    constexpr const char* kFile = "menu/shop.json";
    if (!engine::DataFile::Read(kFile, tuning, "shop prices",
                                "every item not owned costs 300 coins")) {
        return tuning;
    }
    for (const std::string& container : ShopInventory::Containers()) {
        const std::vector<int>* list = tuning.PriceList(container);
        // A container without a list counts as zero prices, so it is reported instead of
        // dereferenced.
        const size_t prices = list != nullptr ? list->size() : 0;
        const int items = ShopInventory::ItemCount(container);
        if (prices < static_cast<size_t>(items)) {
            engine::DataFile::Reject(kFile, "shop prices",
                                     container + " prices " + std::to_string(prices) + " of its " +
                                         std::to_string(items) + " items",
                                     "the others cost the highest price");
        }
    }
    return tuning;
}

// The pointer leads into this object, so it must not outlive it.
const std::vector<int>* ShopTuning::PriceList(const std::string& container) const {
    return container == "PowerupContainer"    ? &PowerupContainer
           : container == "PuckContainer"     ? &PuckContainer
           : container == "EnvContainer"      ? &EnvContainer
           : container == "ObstacleContainer" ? &ObstacleContainer
           : container == "PaddleContainer"   ? &PaddleContainer
           : container == "MapContainer"      ? &MapContainer
                                              : nullptr;
}

int ShopTuning::Price(const std::string& container, int id) const {
    const std::vector<int>* list = PriceList(container);
    constexpr int kFallback = 300;
    if (list == nullptr) return kFallback;
    // Zero counts as a real price. With the list 100, 250, -1, id 1 costs 250 directly, while ids
    // 2 and 5 fall through to the highest price, also 250.
    if (id >= 0 && id < static_cast<int>(list->size()) && (*list)[static_cast<size_t>(id)] >= 0)
        return (*list)[static_cast<size_t>(id)];
    // max_element returns end() for an empty list, which must not be dereferenced, hence the
    // fallback.
    const int highest = list->empty() ? kFallback : *std::max_element(list->begin(), list->end());
    engine::Log::Warning("shop prices: ", container, " item ", id, " has no price; it costs ",
                         highest);
    return std::max(highest, 0);
}

}  // namespace game
