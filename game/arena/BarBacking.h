#pragma once

#include "engine/core/Component.h"

namespace game {

// Deepens a wall bar's collider behind the wall, away from the table's centre. A paddle that
// squeezes the puck against a thin tube would push it through into the dead space behind; a
// deep wall pushes it back onto the table. The face the puck bounces off does not move.
class BarBacking : public engine::Component {
public:
    float depth = 0.8f;  // world units added behind the bar

    void Start() override;
};

}  // namespace game
