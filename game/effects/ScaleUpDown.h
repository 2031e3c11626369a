#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

// Pulses its object's scale about the scale it started with, on the game's clock.
class ScaleUpDown : public engine::Component {
public:
    float speed = 1.0f;
    float scaleAmount = 0.2f;
    engine::Vector3 initialScale;

    void Start() override;
    void Update() override;
};

}  // namespace game
