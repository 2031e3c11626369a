#pragma once

#include "engine/core/Routine.h"
#include "game/effects/PuckVariant.h"

namespace game {

// The ghost: it vanishes in a puff of smoke now and then and comes back a moment later.
class puck_5 : public PuckVariant {
public:
    float rotationAmount = 70.0f;
    engine::ObjectRef outer1;                // child 2, "Outer"
    engine::ObjectRef ParticleEffectObject;  // the child "smoke"
    float disableDuration = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Vanish();
    void ShowBody(bool visible);
    engine::Routine Reappear();
    engine::RoutineHandle reappear_;
};

}  // namespace game
