#pragma once

#include "game/effects/PuckVariant.h"

namespace game {

// A vortex that never stops spinning; a puck of mass 1.
class puck_1 : public PuckVariant {
public:
    float rotationAmount = 360.0f;
    float duration = 0.2f;

    void OnEnable() override;
};

}  // namespace game
