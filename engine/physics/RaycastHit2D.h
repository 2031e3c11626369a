#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// The first collider a ray meets; `collider` is null (and the hit false) when it met none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;  // the surface normal at the point, facing the ray's origin
    float distance = 0.0f;
    float fraction = 0.0f;  // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
