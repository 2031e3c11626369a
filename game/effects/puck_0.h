#pragma once

#include "game/effects/PuckVariant.h"

namespace game {

// Spins as a whole: a kick of 70 degrees every half second, elastic; no physics of its own.
class puck_0 : public PuckVariant {
public:
    float rotationAmount = 70.0f;
    float rotationInterval = 0.5f;

    void Start() override;
    // Its turns go on while it is hidden; only the puck's physics go back.
    void OnDisable() override;
};

}  // namespace game
