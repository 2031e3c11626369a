/*
 * Static front for the single physics world: settings are forwarded to it, and spatial queries run
 * against its Box2D world. Overlap queries share one path, in which a box finds candidates, Accept
 * filters them and an exact shape test decides. Raycast uses its own callback but the same filter.
 * Both sync transforms before searching, so a query sees objects moved since the last step.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

// Box2D's ray needs an end point; this is "unbounded" at table scale with float precision left.
constexpr float kMaxRayLength = 1e5f;

// Shared filter of overlaps and rays. A fixture that maps to no collider is skipped, and sensors
// count only while queriesHitTriggers is set; the flag is read per fixture, so a change applies
// from the next query on.
bool Accept(const b2Fixture* fixture) {
    const Collider2D* c = ContactTracker::ColliderOf(fixture);
    if (c == nullptr) return false;
    return !fixture->IsSensor() || PhysicsWorld::Instance().queriesHitTriggers;
}

// Every collider whose shapes pass `test`, once each, in the order Box2D finds them.
template <class Test>
std::vector<Collider2D*> Query(const b2AABB& box, Test test, bool firstOnly) {
    struct Callback : b2QueryCallback {
        Test test;
        bool firstOnly;
        std::vector<Collider2D*> found;
        Callback(Test t, bool f) : test(std::move(t)), firstOnly(f) {}
        bool ReportFixture(b2Fixture* fixture) override {
            // Box2D reports fixtures whose enlarged tree boxes meet the query box, so a report is
            // only a candidate. Returning true goes on with the search.
            if (!Accept(fixture) || !test(*fixture)) return true;
            Collider2D* c = ContactTracker::ColliderOf(fixture);
            // A collider made of several fixtures, such as a concave polygon, can be reported
            // several times, so it is added once only.
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            // False ends the search. With firstOnly the result is therefore the first match in
            // tree order, not the nearest one.
            return !firstOnly;
        }
    };
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SyncTransforms();
    Callback callback(std::move(test), firstOnly);
    world.world().QueryAABB(&callback, box);
    return callback.found;
}

std::vector<Collider2D*> PointQuery(Vector2 point, bool firstOnly) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    // The tree is searched by box, so the point gets a tiny one: x = 1 searches 0.9999 to 1.0001.
    // TestPoint then decides on the exact point.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    return Query(
        box, [p](const b2Fixture& f) { return f.TestPoint(p); }, firstOnly);
}

// A radius of 0 is allowed; a negative or non-finite input finds nothing.
std::vector<Collider2D*> CircleQuery(Vector2 center, float radius, bool firstOnly) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) ||
        radius < 0.0f) {
        return {};
    }
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    b2Transform identity;
    // The circle's centre is already in world space, so it needs no transform of its own; only the
    // fixture's shape is placed by its body.
    identity.SetIdentity();
    auto test = [circle, identity](const b2Fixture& f) {
        const b2Shape& shape = *f.GetShape();
        for (int32 i = 0; i < shape.GetChildCount(); ++i) {
            if (b2TestOverlap(&circle, 0, &shape, i, identity, f.GetBody()->GetTransform()))
                return true;
        }
        return false;
    };
    return Query(box, test, firstOnly);
}

}  // namespace

Vector2 Physics2D::gravity() {
    return PhysicsWorld::Instance().gravity();
}

// A non-finite vector is refused and the former gravity stays in force.
void Physics2D::SetGravity(Vector2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        Log::Error("Physics2D: gravity must be finite");
        return;
    }
    PhysicsWorld::Instance().SetGravity(gravity);
}

bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld::Instance().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Instance().queriesHitTriggers = hit;
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Nothing changes when the pair is already in the wanted state, which avoids waking its bodies
    // for no reason.
    if (world.tracker().IsIgnored(a, b) == ignore) return;
    world.tracker().SetIgnore(a, b, ignore);
    // Existing contacts are filtered again (and dropped) at the start of the next step; touching
    // the proxies lets an un-ignored pair meet again. Bodies asleep on each other must wake.
    for (Collider2D* c : {&a, &b}) {
        for (b2Fixture* f : c->binding_.fixtures) f->Refilter();
        if (c->binding_.body != nullptr) c->binding_.body->SetAwake(true);
    }
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return PhysicsWorld::Instance().tracker().IsIgnored(a, b);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    const auto found = PointQuery(point, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return PointQuery(point, false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius) {
    const auto found = CircleQuery(center, radius, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    return CircleQuery(center, radius, false);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D hit;
    const Vector2 dir = direction.normalized();
    // The default infinite distance becomes 1e5 here, since an infinite end point could not be
    // computed with. A NaN distance passes through min unchanged and fails the length test below,
    // giving no hit.
    const float length = std::min(distance, kMaxRayLength);
    if (dir == Vector2{} || !(length > 0.0f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y)) {
        return hit;
    }
    struct Callback : b2RayCastCallback {
        b2Fixture* fixture = nullptr;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            if (!Accept(f)) return -1.0f;  // look through it
            fixture = f;
            point = p;
            normal = n;
            fraction = t;
            // Box2D does not report fixtures in order of distance. Returning the fraction shortens
            // the ray to this hit, so a later report can only be nearer and the last one stored is
            // the closest.
            return t;  // only nearer hits from now on
        }
    };
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SyncTransforms();
    Callback callback;
    const b2Vec2 from(origin.x, origin.y);
    const b2Vec2 to(origin.x + dir.x * length, origin.y + dir.y * length);
    world.world().RayCast(&callback, from, to);
    if (callback.fixture == nullptr) return hit;
    hit.collider = ContactTracker::ColliderOf(callback.fixture);
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.point = {callback.point.x, callback.point.y};
    hit.normal = {callback.normal.x, callback.normal.y};
    hit.fraction = callback.fraction;
    // The direction was normalized, so this is in world units: fraction 0.25 of a ray of length 40
    // is distance 10. For an unbounded ray the fraction refers to the capped length.
    hit.distance = callback.fraction * length;
    return hit;
}

void Physics2D::SyncTransforms() {
    PhysicsWorld::Instance().SyncTransforms();
}

void Physics2D::Simulate(float seconds) {
    PhysicsWorld::Instance().Step(seconds);
}

}  // namespace engine
