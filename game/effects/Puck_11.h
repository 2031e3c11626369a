#pragma once

#include "engine/core/Vector2.h"
#include "game/effects/PuckVariant.h"

namespace game {

// The game names its puck classes with mixed capitalisation (puck_12, Puck_10, Puck_11).
// An arrow that drives itself: a steady push along its own left, turning with the puck.
class Puck_11 : public PuckVariant {
public:
    engine::Vector2 forceDirection;
    float forceMagnitude = 1.0f;

    void FixedUpdate() override;
};

}  // namespace game
