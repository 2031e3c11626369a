#pragma once

#include "game/effects/PuckVariant.h"

namespace game {

// A heavy plate (mass 2, drag 1) that puffs smoke now and then while its ring turns.
class puck_6 : public PuckVariant {
public:
    float rotationAmount = 70.0f;
    float rotationInterval = 0.5f;
    engine::ObjectRef outer1;                // the child "Outer"
    engine::ObjectRef ParticleEffectObject;  // the child "smoke"
    float disableDuration = 2.0f;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
