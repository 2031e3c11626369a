#pragma once

#include "game/effects/PuckVariant.h"

namespace game {

// A magnet: within reach of the nearer paddle (but not touching it) the puck is pulled towards it.
class puck_9 : public PuckVariant {
public:
    float magneticForce = 15.0f;
    float attractionDistance = 2.0f;
    engine::ObjectRef target;  // the paddle pulling; "PlayerRed" to begin with
    engine::ObjectRef playerRed;
    engine::ObjectRef playerBlue;

    void OnEnable() override;
    void FixedUpdate() override;
};

}  // namespace game
