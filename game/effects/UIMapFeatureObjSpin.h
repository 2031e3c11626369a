#pragma once

#include "engine/core/Component.h"

namespace game {

// Spins a shop obstacle icon's stick about z.
class UIMapFeatureObjSpin : public engine::Component {
public:
    float rotationSpeed = 800.0f;  // degrees per second

    void Update() override;
};

}  // namespace game
