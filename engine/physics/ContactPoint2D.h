#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// One point of a contact, in world space. The normal points from the other collider towards
// the collider that receives the callback (a ball resting on the floor sees (0, 1)).
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;  // negative while the shapes overlap
};

}  // namespace engine
