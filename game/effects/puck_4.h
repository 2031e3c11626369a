#pragma once

#include "game/effects/PuckVariant.h"

namespace game {

// A gear whose outer ring kicks round; a puck with drag 1 and mass 0.8.
class puck_4 : public PuckVariant {
public:
    float rotationAmount = 70.0f;
    float rotationInterval = 0.5f;
    engine::ObjectRef outer1;  // the child "Outer"

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
