#pragma once

#include "engine/core/Color.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/VectorJson.h"

namespace game {

// The bar colours of one environment: the opponent's half and the player's half.
struct BarColor {
    engine::Color opponentColor;
    engine::Color playerColor;
};

NEON_JSON_RECORD(BarColor, opponentColor, playerColor);

}  // namespace game
