/*
 * Turns a collider's local circles, polygons and edges into fixtures on a Box2D body. Each Add
 * method maps its points into the body's frame through Map and MapToBody, tests the result against
 * what the solver accepts, and hands the shape to Create, which attaches it and records the
 * fixture in the collider's binding. A rejected piece raises dropped_ and leaves the other pieces
 * unaffected. FixtureBounds works in the other direction and reads a world box from a finished
 * fixture.
 */
#include "engine/physics/detail/FixtureBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Box2D welds points closer than half its linear slop; a piece must be clearly bigger.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Twice the signed area of the triangle o, a, b: positive for a left turn. (0,0), (1,0), (1,1)
// gives 1; points on a line give 0.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise hull without repeated or collinear points (Andrew's monotone chain).
std::vector<Vector2> Hull(std::vector<Vector2> points) {
    // The chain needs its points from left to right, with ties in x ordered by y.
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> unique;
    for (Vector2 p : points) {
        bool near = false;
        for (Vector2 q : unique)
            near = near || (p - q).sqrMagnitude() < kWeldDistance * kWeldDistance;
        if (!near) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    std::vector<Vector2> hull(unique.size() * 2);
    size_t k = 0;
    // Lower chain, left to right: a point that does not make a left turn is popped again.
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0.0f) --k;
        hull[k++] = unique[i];
    }
    // Upper chain, right to left, starting next to the rightmost point, which is already in. The
    // bound lower keeps it from popping the finished lower chain.
    for (size_t i = unique.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0.0f) --k;
        hull[k++] = unique[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is cut. A unit square
    // reaches k = 5 and keeps 4 points; points all on one line keep 2, which AddPolygon rejects.
    hull.resize(k - 1);
    return hull;
}

float Area(const std::vector<Vector2>& hull) {
    float twice = 0.0f;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vector2 a = hull[i];
        const Vector2 b = hull[(i + 1) % hull.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

}  // namespace

FixtureBuilder::FixtureBuilder(Collider2D& collider, b2Body& body, const Transform& anchor)
    : collider_(collider), body_(body), anchor_(anchor) {
    const Vector3 scale = collider.transform().lossyScale();
    // A Box2D circle cannot become an ellipse, so the larger axis decides. Scale (2, -3) gives 3,
    // and a radius of 0.5 becomes 1.5.
    radiusScale_ = std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool FixtureBuilder::MapToBody(const Transform& from, const Transform& anchor, Vector2& point,
                               float* angle) {
    float degrees = 0.0f;
    const Transform* t = &from;
    // Stops before the anchor, whose position and rotation belong to the body's transform and must
    // not be applied twice.
    for (; t != nullptr && t != &anchor; t = t->parent()) {
        const Vector3 s = t->localScale();
        const Vector3 p = t->localPosition();
        const float r = t->localEulerAngles().z;
        const Vector2 scaled{point.x * s.x, point.y * s.y};
        if (r == 0.0f) {
            point = Vector2{p.x + scaled.x, p.y + scaled.y};
        } else {
            const float c = std::cos(r * kDegToRad);
            const float sn = std::sin(r * kDegToRad);
            point = Vector2{p.x + scaled.x * c - scaled.y * sn, p.y + scaled.x * sn + scaled.y * c};
        }
        degrees += r;
    }
    // The root was passed without meeting the anchor. The point has been changed by then, so it
    // means nothing after a false result.
    if (t == nullptr) return false;
    // Bodies have no scale, so the anchor's is built into the points. A point (2, 0) under a child
    // at (1, 0) turned by 90 degrees with scale 1 becomes (1, 2), and (2, 4) when the anchor's
    // scale is 2.
    const Vector3 s = anchor.lossyScale();
    point = Vector2{point.x * s.x, point.y * s.y};
    if (angle != nullptr) *angle = degrees;
    return true;
}

bool FixtureBuilder::Map(Vector2 local, Vector2& out) const {
    // The offset is added first, so it is scaled and rotated along with the shape.
    out = local + collider_.offset();
    return MapToBody(collider_.transform(), anchor_, out, nullptr) && Finite(out);
}

void FixtureBuilder::AddCircle(Vector2 center, float radius) {
    b2CircleShape shape;
    Vector2 c;
    const float r = radius * radiusScale_;
    if (!Map(center, c) || !std::isfinite(r) || r < kWeldDistance) {
        ++dropped_;
        return;
    }
    shape.m_p.Set(c.x, c.y);
    shape.m_radius = r;
    Create(shape);
}

void FixtureBuilder::AddPolygon(const std::vector<Vector2>& points, float edgeRadius) {
    std::vector<Vector2> mapped;
    mapped.reserve(points.size());
    for (Vector2 p : points) {
        Vector2 q;
        // One point that cannot be mapped rejects the whole piece, since the remaining points
        // would form a different shape.
        if (!Map(p, q)) {
            ++dropped_;
            return;
        }
        mapped.push_back(q);
    }
    // A mirroring scale reverses the winding and a small one can merge points, so the hull is
    // rebuilt after mapping.
    const std::vector<Vector2> hull = Hull(std::move(mapped));
    // The upper limit also protects the fixed vertices array below.
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || Area(hull) < kMinArea) {
        ++dropped_;
        return;
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) vertices[i].Set(hull[i].x, hull[i].y);
    b2PolygonShape shape;
    shape.Set(vertices, static_cast<int32>(hull.size()));
    // Rounding is added to Box2D's usual skin; a negative edge radius counts as zero, so the skin
    // never gets thinner.
    shape.m_radius = b2_polygonRadius + std::max(0.0f, edgeRadius * radiusScale_);
    Create(shape);
}

void FixtureBuilder::AddEdge(Vector2 a, Vector2 b, float edgeRadius) {
    Vector2 p;
    Vector2 q;
    if (!Map(a, p) || !Map(b, q) || (q - p).magnitude() < b2_linearSlop) {
        ++dropped_;
        return;
    }
    b2EdgeShape shape;
    shape.SetTwoSided(b2Vec2(p.x, p.y), b2Vec2(q.x, q.y));
    shape.m_radius = b2_polygonRadius + std::max(0.0f, edgeRadius * radiusScale_);
    Create(shape);
}

// CreateFixture clones the shape, so callers can pass one from their stack.
void FixtureBuilder::Create(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = std::max(0.0f, collider_.sharedMaterial().friction);
    def.restitution = std::max(0.0f, collider_.sharedMaterial().bounciness);
    def.density = 0.0f;  // the rigidbody sets densities to reach its mass
    def.isSensor = collider_.isTrigger();
    // ContactTracker::ColliderOf reads this pointer back to find the collider of a fixture.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    collider_.binding_.fixtures.push_back(body_.CreateFixture(&def));
}

Bounds FixtureBuilder::FixtureBounds(const b2Fixture& fixture) {
    const b2Shape& shape = *fixture.GetShape();
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    for (int32 i = 1; i < shape.GetChildCount(); ++i) {
        b2AABB child;
        shape.ComputeAABB(&child, xf, i);
        box.Combine(child);
    }
    // Box2D widens the boxes of polygons and edges by their radius. Only the standard skin is
    // taken off, so an edge radius still counts; a circle's radius is its real size and stays.
    const float skin = shape.GetType() == b2Shape::e_circle ? 0.0f : b2_polygonRadius;
    const Vector2 lower{box.lowerBound.x + skin, box.lowerBound.y + skin};
    const Vector2 upper{box.upperBound.x - skin, box.upperBound.y - skin};
    return Bounds{(lower + upper) * 0.5f, (upper - lower) * 0.5f};
}

}  // namespace engine
