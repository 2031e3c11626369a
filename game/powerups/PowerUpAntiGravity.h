#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

// Added to the puck: a force along the line to `targetObject`, felt between 1 unit and
// `attractionDistance`; negative pushes away (anti-gravity), positive pulls (the grab).
class PowerUpAntiGravity : public engine::Component {
public:
    float magneticForce = -20.0f;
    float attractionDistance = 2.0f;
    engine::ObjectRef targetObject;
    float distance = 0.0f;  // to the target, at the last physics step

    void FixedUpdate() override;
};

}  // namespace game
