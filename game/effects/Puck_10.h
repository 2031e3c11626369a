#pragma once

#include "game/effects/PuckVariant.h"

namespace game {

// The game names its puck classes with mixed capitalisation (puck_12, Puck_10, Puck_11).
// A hexagon: heavy (mass 2), free to turn, with the hexagon's own outline.
class Puck_10 : public PuckVariant {
public:
    float duration = 0.2f;
};

}  // namespace game
