#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open chain of two-sided segments: a body is stopped from either side at any speed. Close
// a loop by repeating the first point at the end.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    // Replaces the whole chain; fewer than two points leave no segment.
    void SetPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    std::vector<Vector2> points_;
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
