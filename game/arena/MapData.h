#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/VectorJson.h"
#include "game/arena/Bars.h"
#include "game/arena/GoalAndPlayerPos.h"

namespace game {

// One arena layout, described by its upper-left quarter (x <= 0, y >= 0).
struct MapData {
    // Side bars, from the goal end towards the centre line.
    std::vector<Bars> bars;
    // Goal-end bars; the y of element 0 is the goal line.
    std::vector<Bars> topLeftBars;
    engine::Vector3 topLeftBarSize{1.0f, 1.0f, 1.0f};
    engine::Vector2 borderColliderOffset;
    // Slots 0..3: player, AI, further AI-side set, puck boundary.
    std::vector<GoalAndPlayerPos> goalAndPlayerPos = std::vector<GoalAndPlayerPos>(4);

    bool operator==(const MapData&) const = default;
};

NEON_JSON_RECORD(MapData, bars, topLeftBars, topLeftBarSize, borderColliderOffset,
                 goalAndPlayerPos);

}  // namespace game
