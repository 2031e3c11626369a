#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

// Bobs its object along one axis about where it started. `hoverVertical` gives the sideways
// swing: the game's scenes were tuned with the flag meaning that.
class UIHover : public engine::Component {
public:
    bool hoverVertical = false;
    bool minimalMovement = false;
    float hoverRange = 6.0f;
    float hoverSpeed = 8.0f;
    engine::Vector3 startPos;
    float timeCounter = 0.0f;
    // The gentler range and speed taken when minimalMovement is set.
    float range = 0.0f;
    float speed = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
