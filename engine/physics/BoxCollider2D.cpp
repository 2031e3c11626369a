/*
 * Turns a size and an edge radius into one four-cornered polygon around the local origin, asking
 * for a rebuild after each change.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    // NaN, infinity and negative radii all become 0, which leaves the corners sharp.
    edgeRadius_ = std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
    const float hx = size_.x * 0.5f;
    const float hy = size_.y * 0.5f;
    builder.AddPolygon({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, edgeRadius_);
}

}  // namespace engine
