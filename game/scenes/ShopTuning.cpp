#include "game/scenes/ShopTuning.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace game {

ShopTuning ShopTuning::Load() {
    ShopTuning tuning;
    const auto text = engine::Resources::LoadText("menu/shop.json");
    if (!text || !engine::JsonUtility::FromJsonOverwrite(*text, tuning))
        engine::Log::Error("shop prices unreadable; every item not owned costs 300 coins");
    return tuning;
}

int ShopTuning::Price(const std::string& container, int id) const {
    const std::vector<int>* list = container == "PowerupContainer"    ? &PowerupContainer
                                   : container == "PuckContainer"     ? &PuckContainer
                                   : container == "EnvContainer"      ? &EnvContainer
                                   : container == "ObstacleContainer" ? &ObstacleContainer
                                   : container == "PaddleContainer"   ? &PaddleContainer
                                   : container == "MapContainer"      ? &MapContainer
                                                                      : nullptr;
    constexpr int kFallback = 300;
    if (list == nullptr) return kFallback;
    if (id >= 0 && id < static_cast<int>(list->size()) && (*list)[static_cast<size_t>(id)] >= 0)
        return (*list)[static_cast<size_t>(id)];
    const int highest = list->empty() ? kFallback : *std::max_element(list->begin(), list->end());
    engine::Log::Warning("shop prices: ", container, " item ", id, " has no price; it costs ",
                         highest);
    return std::max(highest, 0);
}

}  // namespace game
