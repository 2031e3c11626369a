/*
 * Builds one circle at the local origin from a radius kept finite and non-negative: -2 becomes 2,
 * NaN becomes 0.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::isfinite(radius) ? std::fabs(radius) : 0.0f;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
    builder.AddCircle(Vector2{}, radius_);
}

}  // namespace engine
