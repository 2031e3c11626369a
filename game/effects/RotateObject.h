#pragma once

#include "engine/core/Component.h"

namespace game {

// Spins its object about z.
class RotateObject : public engine::Component {
public:
    float speed = 0.0f;  // degrees per second

    void Update() override;
};

}  // namespace game
