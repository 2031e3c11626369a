#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

// Spins a stick obstacle on the spot: its body is pinned, torque turns it up to a spin limit
// and the puck's hits add to or brake the spin.
class Stick : public engine::Component {
public:
    // A StickSpinOptions value: 2 (AntiClockwiseSpin) turns one way, anything else the other.
    int stickSpinState = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    float eulerAngleVelocity = 80.0f;     // torque per second
    float angularVelocityLimit = 400.0f;  // degrees per second; no torque above it

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
