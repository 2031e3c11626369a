#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// Where a collider describes its geometry, in its own local space before offset and scale.
// The physics world maps the shapes onto the body (offset, parent chain, world scale) and
// drops pieces too small or degenerate for the solver.
class ShapeBuilder2D {
public:
    virtual void AddCircle(Vector2 center, float radius) = 0;
    // A convex piece of at most eight points.
    virtual void AddPolygon(const std::vector<Vector2>& points, float edgeRadius) = 0;
    virtual void AddEdge(Vector2 a, Vector2 b, float edgeRadius) = 0;

protected:
    ShapeBuilder2D() = default;
    ~ShapeBuilder2D() = default;
    ShapeBuilder2D(const ShapeBuilder2D&) = default;
    ShapeBuilder2D& operator=(const ShapeBuilder2D&) = default;
};

}  // namespace engine
