/*
 * Describes a chain of points as one edge per neighbouring pair, so n points give n - 1 edges.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
    // Starting at 1 gives each pass a previous point, and zero or one point adds nothing.
    for (size_t i = 1; i < points_.size(); ++i)
        builder.AddEdge(points_[i - 1], points_[i], edgeRadius_);
}

}  // namespace engine
