#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

// Glides its object to a hover position when the interface asks (not every frame).
class HoverEffect : public engine::Component {
public:
    static constexpr float kGlideSeconds = 0.5f;

    engine::Vector3 originalPosition;
    engine::Vector3 hoverPosition;

    HoverEffect();
    void Start() override;
    // Named as the interface calls it.
    void update();
};

}  // namespace game
