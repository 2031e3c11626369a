#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/arena/BarSpriteMetrics.h"

namespace game {

struct MapData;
struct MatchTuning;

// The chosen table's measures and its halves' colours, by which every part is placed.
struct TablePlan {
    BarSpriteMetrics barSprite;
    float goalLine = 0.0f;
    engine::Vector2 corner;  // where the first side bar meets the goal end
    float halfWidth = 0.0f;  // the table's widest half
    float mouth = 0.0f;      // half the goal mouth
    engine::Color red;       // the player's half
    engine::Color blue;      // the opponent's half

    static TablePlan Of(const MapData& layout, const BarSpriteMetrics& barSprite,
                        const MatchTuning& tuning);
};

}  // namespace game
