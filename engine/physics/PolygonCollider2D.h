#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One or more closed paths. Convex paths of up to eight points are one shape, longer convex
// ones a fan of pieces, concave ones are cut into triangles (a self-crossing path is cut as a
// fan from its first point, which may fill more than the path).
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    // Path 0.
    const std::vector<Vector2>& points() const { return paths_.front(); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
