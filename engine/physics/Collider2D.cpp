/*
 * Ties a collider's lifetime and settings to the physics world. Enabling registers it and
 * disabling removes it. While it is registered, a changed offset, material or geometry goes
 * through ShapeChanged to a rebuild; otherwise the setters just store the value. The spatial
 * queries read the fixtures kept in binding_.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/FixtureBuilder.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    // Existing() can return null, so a collider that outlives the world has nothing to unhook
    // from.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->ForgetCollider(*this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Instance().AddCollider(*this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Instance().RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    // An ignore must not pass on to a later collider that happens to get this address.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->tracker().ForgetIgnores(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (!binding_.registered) return;
    // Touching as a solid and touching as a trigger are different pairs: end one, then start over.
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.RemoveCollider(*this);
    if (isActiveAndEnabled()) world.AddCollider(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (binding_.registered) PhysicsWorld::Instance().Rebuild(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The binding answers while registered; otherwise the hierarchy is searched, so a collider
    // outside the simulation can still report a body.
    if (binding_.registered) return binding_.rigidbody;
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

Bounds Collider2D::bounds() const {
    if (binding_.fixtures.empty()) return Bounds{transform().position(), Vector2{}};
    // Inverted limits, so the first fixture replaces them. Fixtures spanning x 0..2 and 1..5 give
    // 0..5, stored as centre 2.5 and half-size 2.5.
    Vector2 lower{1e30f, 1e30f};
    Vector2 upper{-1e30f, -1e30f};
    for (const b2Fixture* f : binding_.fixtures) {
        const Bounds b = FixtureBuilder::FixtureBounds(*f);
        lower = {std::min(lower.x, b.min().x), std::min(lower.y, b.min().y)};
        upper = {std::max(upper.x, b.max().x), std::max(upper.y, b.max().y)};
    }
    return Bounds{(lower + upper) * 0.5f, (upper - lower) * 0.5f};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!binding_.registered) return false;
    // Sync before looking at the body, so the test uses the current transforms. A disabled body
    // then matches no point.
    PhysicsWorld::Instance().SyncTransforms();
    if (binding_.body == nullptr || !binding_.body->IsEnabled()) return false;
    const b2Vec2 p(point.x, point.y);
    return std::any_of(binding_.fixtures.begin(), binding_.fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(p); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return PhysicsWorld::Instance().tracker().IsTouching(*this, other);
}

}  // namespace engine
