#pragma once

// Internal to engine/physics: turns a collider's local shapes into Box2D fixtures.

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Rect.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

class Collider2D;
class Transform;

// Maps collider-local points onto the body: offset, then each transform from the collider up
// to the body's own (local position, z-rotation, scale), then the body transform's world scale.
// Pieces the solver cannot take (degenerate, too small, not finite) are dropped.
class FixtureBuilder final : public ShapeBuilder2D {
public:
    FixtureBuilder(Collider2D& collider, b2Body& body, const Transform& anchor);

    void AddCircle(Vector2 center, float radius) override;
    void AddPolygon(const std::vector<Vector2>& points, float edgeRadius) override;
    void AddEdge(Vector2 a, Vector2 b, float edgeRadius) override;

    int dropped() const { return dropped_; }

    // Maps a point of `from`'s local space into the body frame of `anchor`; false when `from`
    // is not under `anchor`. `angle` gets the rotation between the two, in degrees.
    static bool MapToBody(const Transform& from, const Transform& anchor, Vector2& point,
                          float* angle);
    // The world AABB of a fixture without Box2D's contact skin.
    static Bounds FixtureBounds(const b2Fixture& fixture);

private:
    bool Map(Vector2 local, Vector2& out) const;
    void Create(const b2Shape& shape);

    Collider2D& collider_;
    b2Body& body_;
    const Transform& anchor_;
    float radiusScale_ = 1.0f;
    int dropped_ = 0;
};

}  // namespace engine
