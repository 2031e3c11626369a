/*
 * Mirrors the engine's rigidbodies and colliders in one Box2D world. A rigidbody gets a body of
 * its own; a collider puts its fixtures on the nearest registered rigidbody at or above it, or on
 * a static body made just for it. The link lives in each component's binding_, and bodies_ and
 * colliders_ list what is registered. A step pushes changed transforms and pending moves into
 * Box2D, advances it, writes the poses back and only then delivers contacts. The pose remembered
 * in each binding tells a transform set by other code from one the step wrote itself.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/FixtureBuilder.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Stays null until the first Instance() call, so Existing() can look without creating a world.
PhysicsWorld* instance = nullptr;

// A type not named here becomes dynamic.
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Box2D asserts on non-finite poses; a broken transform is reported and taken as the origin.
Vector2 SafePoint(Vector2 p, const GameObject& owner) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) return p;
    Log::Error("physics: '", owner.name(), "' has a non-finite position; using (0, 0)");
    return {};
}

// Zero replaces a non-finite angle silently; only SafePoint logs.
float SafeAngle(float degrees) {
    return std::isfinite(degrees) ? degrees : 0.0f;
}

// Bodies asleep next to a changed shape would never notice it.
void WakeTouching(b2Body* body) {
    if (body == nullptr) return;
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    // Box2D lists a contact as soon as two bounding boxes overlap, so near neighbours that do not
    // quite touch are woken too.
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        if (edge->other->GetType() != b2_staticBody) edge->other->SetAwake(true);
    }
}

// Keeps the order of the rest and does nothing when the value is not in the list.
template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed, like the core's world: components alive at exit must find it.
    if (instance == nullptr) instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld* PhysicsWorld::Existing() {
    return instance;
}

PhysicsWorld::PhysicsWorld() {
    // Builds the world before the hooks are registered, so neither of them can meet a null world_.
    Reset();
    Runtime::AddSystem(Runtime::Stage::FixedStep, [] { Instance().Step(Time::fixedDeltaTime()); });
    Runtime::worldReset().Subscribe(this, [] { Instance().Reset(); });
}

void PhysicsWorld::Reset() {
    // Every object is gone by now; anything still listed lost its world with it.
    for (Rigidbody2D* rb : bodies_) rb->binding_ = Rigidbody2D::Binding{};
    for (Collider2D* c : colliders_) c->binding_ = Collider2D::Binding{};
    bodies_.clear();
    colliders_.clear();
    tracker_.Clear();
    gravity_ = Physics2D::kDefaultGravity;
    queriesHitTriggers = true;
    stepping_ = false;
    // The assignment frees the old world with all its bodies, fixtures and joints. That is why the
    // bindings above are simply blanked: their pointers must not be used or destroyed again.
    world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
    // Listener and filter belong to a b2World, so each new world has to be given them again.
    world_->SetContactListener(&tracker_);
    world_->SetContactFilter(&tracker_);
    // A default definition makes a static body at the origin. It gets no fixtures, so nothing
    // collides with it.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    gravity_ = gravity;
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
    for (Rigidbody2D* rb : bodies_) {
        // Box2D does not integrate sleeping bodies, so one at rest would ignore the new gravity
        // until something else woke it. Listed rigidbodies have a body, hence no null check.
        if (rb->binding_.body->GetType() == b2_dynamicBody) rb->binding_.body->SetAwake(true);
    }
}

// ---- rigidbodies ----------------------------------------------------------------------------

void PhysicsWorld::AddRigidbody(Rigidbody2D& rb) {
    Rigidbody2D::Binding& bind = rb.binding_;
    // A non-null body is the mark of a registered rigidbody, so a second call changes nothing.
    if (bind.body != nullptr) return;
    const Transform& t = rb.transform();
    const Vector2 p = SafePoint(t.position(), rb.gameObject());
    const float degrees = SafeAngle(t.eulerAngles().z);

    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType_);
    def.position.Set(p.x, p.y);
    def.angle = degrees * kDegToRad;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    // Components count in degrees, Box2D in radians: 180 degrees per second becomes about 3.14.
    def.angularVelocity = rb.freezeRotation() ? 0.0f : rb.angularVelocity_ * kDegToRad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation();
    def.bullet = rb.detection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = rb.sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = rb.sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    // Has to exist before the colliders are looked at below, because Resolve passes over
    // rigidbodies without a body.
    bind.body = world_->CreateBody(&def);
    // The raw transform values are kept, not the corrected ones, since SyncBody compares them with
    // the transform itself.
    bind.syncedPosition = t.position();
    bind.syncedAngle = t.eulerAngles().z;
    bodies_.push_back(&rb);
    rb.ApplyMass();
    rb.ApplyPin();

    // Colliders below it that had no nearer body now move with this one.
    const std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders) {
        if (c->binding_.rigidbody == &rb || !c->transform().IsChildOf(rb.transform())) continue;
        // A nearer body wins. With rigidbodies on both A and its child B, a collider below B stays
        // with B when A is added.
        if (Resolve(*c) != &rb) continue;
        Detach(*c);
        Attach(*c);
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rb) {
    Rigidbody2D::Binding& bind = rb.binding_;
    if (bind.body == nullptr) return;
    // The velocities go back into the component, where AddRigidbody picks them up if it is
    // registered again.
    const b2Vec2 v = bind.body->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = bind.body->GetAngularVelocity() / kDegToRad;
    // A copy, because Detach erases from bind.colliders during the loop, and the list is needed
    // again after the binding is cleared.
    const std::vector<Collider2D*> attached = bind.colliders;
    for (Collider2D* c : attached) Detach(*c);
    // The pin goes first: DestroyBody frees the joints attached to a body, which would leave this
    // pointer dangling.
    if (bind.pin != nullptr) world_->DestroyJoint(bind.pin);
    world_->DestroyBody(bind.body);
    // Cleared before the colliders are attached again, so that Resolve can no longer pick the
    // rigidbody being removed.
    bind = Rigidbody2D::Binding{};
    EraseValue(bodies_, &rb);
    // Colliders that stay in the simulation fall back to a body further up, or become static.
    for (Collider2D* c : attached) {
        // A collider that is registered but inactive stays listed without a body; SyncCollider and
        // Rebuild skip it in that state.
        if (c->binding_.registered && c->isActiveAndEnabled()) Attach(*c);
    }
}

void PhysicsWorld::ForgetRigidbody(Rigidbody2D& rb) {
    Rigidbody2D::Binding& bind = rb.binding_;
    if (bind.body == nullptr) return;
    // Bypasses Detach, which would call ApplyMass on the rigidbody being destroyed and erase from
    // the list being walked. The colliders stay registered, but without a body.
    for (Collider2D* c : bind.colliders) {
        DestroyFixtures(*c);
        c->binding_.rigidbody = nullptr;
        c->binding_.body = nullptr;
    }
    if (bind.pin != nullptr) world_->DestroyJoint(bind.pin);
    world_->DestroyBody(bind.body);
    bind = Rigidbody2D::Binding{};
    EraseValue(bodies_, &rb);
}

// ---- colliders ------------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld::Resolve(const Collider2D& collider) const {
    // Starts at the collider's own object and climbs to the root, so the nearest rigidbody wins.
    // One that is not registered is passed over as if it were absent.
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
            if (rb != nullptr && rb->binding_.body != nullptr) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    Collider2D::Binding& bind = collider.binding_;
    if (bind.registered) return;
    // Being registered and being attached are separate states: a collider can be in colliders_
    // while its body is null, as after ForgetRigidbody.
    bind.registered = true;
    colliders_.push_back(&collider);
    Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    Collider2D::Binding& bind = collider.binding_;
    if (!bind.registered) return;
    // Exits go out while the collider still exists, after it has left the world.
    const std::vector<ContactTracker::Exit> exits = tracker_.TakePairsOf(collider);
    Detach(collider);
    bind.registered = false;
    EraseValue(colliders_, &collider);
    // Comes last, so a handler that adds the collider again finds it fully unregistered and
    // AddCollider does its whole work.
    tracker_.DeliverExits(exits);
}

void PhysicsWorld::ForgetCollider(Collider2D& collider) {
    // Runs before the registration check, because RemoveCollider leaves the ignores in place and
    // an unregistered collider may still have some.
    tracker_.ForgetIgnores(collider);
    if (!collider.binding_.registered) return;
    // The returned exits are dropped on purpose: the call only clears the pairs, and no callback
    // hears of a collider in destruction.
    tracker_.TakePairsOf(collider);
    Detach(collider);
    collider.binding_.registered = false;
    EraseValue(colliders_, &collider);
}

void PhysicsWorld::Attach(Collider2D& collider) {
    Collider2D::Binding& bind = collider.binding_;
    if (bind.body != nullptr) return;
    Rigidbody2D* rb = Resolve(collider);
    bind.rigidbody = rb;
    // Remembered so that SyncCollider can notice a change of parent.
    bind.parent = collider.transform().parent();
    if (rb != nullptr) {
        bind.body = rb->binding_.body;
        bind.ownBody = false;
        rb->binding_.colliders.push_back(&collider);
    } else {
        const Transform& t = collider.transform();
        const Vector2 p = SafePoint(t.position(), collider.gameObject());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = SafeAngle(t.eulerAngles().z) * kDegToRad;
        bind.body = world_->CreateBody(&def);
        bind.ownBody = true;
        bind.syncedPosition = t.position();
        bind.syncedAngle = t.eulerAngles().z;
    }
    BuildFixtures(collider);
    // Box2D recomputes a body's mass when a fixture with density is added and whenever one is
    // destroyed, so ApplyMass has to follow the fixture changes. Rebuild and Detach keep the same
    // order.
    if (rb != nullptr) rb->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D& collider) {
    Collider2D::Binding& bind = collider.binding_;
    if (bind.body == nullptr) return;
    DestroyFixtures(collider);
    // A body made for this collider alone dies with it; a shared one belongs to the rigidbody and
    // only loses the entry in its list.
    if (bind.ownBody) {
        world_->DestroyBody(bind.body);
    } else if (Rigidbody2D* rb = bind.rigidbody) {
        EraseValue(rb->binding_.colliders, &collider);
        rb->ApplyMass();
    }
    // Attach returns early while body is set, so this reset is what makes a Detach and Attach pair
    // work.
    bind.body = nullptr;
    bind.rigidbody = nullptr;
    bind.ownBody = false;
}

void PhysicsWorld::BuildFixtures(Collider2D& collider) {
    Collider2D::Binding& bind = collider.binding_;
    const Transform& anchor =
        bind.rigidbody != nullptr ? bind.rigidbody->transform() : collider.transform();
    Vector2 origin;
    float angle = 0.0f;
    FixtureBuilder::MapToBody(collider.transform(), anchor, origin, &angle);
    const Vector3 scale = collider.transform().lossyScale();
    // Scale and placement relative to the anchor are built into the fixtures. SyncCollider
    // compares these five values exactly and rebuilds if one differs, so both places must fill
    // them in the same order.
    const float key[5] = {scale.x, scale.y, origin.x, origin.y, angle};
    std::copy(key, key + 5, bind.key);

    FixtureBuilder builder(collider, *bind.body, anchor);
    collider.BuildShapes(builder);
    WakeTouching(bind.body);
}

void PhysicsWorld::DestroyFixtures(Collider2D& collider) {
    Collider2D::Binding& bind = collider.binding_;
    if (bind.body == nullptr) return;
    // Must come before the loop: destroying a fixture also destroys its contacts, and WakeTouching
    // finds the neighbours through them.
    WakeTouching(bind.body);
    for (b2Fixture* f : bind.fixtures) bind.body->DestroyFixture(f);
    bind.fixtures.clear();
}

void PhysicsWorld::Rebuild(Collider2D& collider) {
    Collider2D::Binding& bind = collider.binding_;
    if (!bind.registered || bind.body == nullptr) return;
    // Only the fixtures are replaced; the body keeps its pose and velocity.
    DestroyFixtures(collider);
    BuildFixtures(collider);
    if (bind.rigidbody != nullptr) bind.rigidbody->ApplyMass();
}

void PhysicsWorld::SyncCollider(Collider2D& collider) {
    Collider2D::Binding& bind = collider.binding_;
    if (bind.body == nullptr) return;
    const Transform& t = collider.transform();
    const Transform& anchor = bind.rigidbody != nullptr ? bind.rigidbody->transform() : t;
    Vector2 origin;
    float angle = 0.0f;
    // For a collider on a rigidbody, MapToBody also fills the origin and angle used in the key
    // below. With a body of its own the two keep their initial values.
    if (t.parent() != bind.parent ||
        (&anchor != &t && !FixtureBuilder::MapToBody(t, anchor, origin, &angle))) {
        Detach(collider);  // re-parented: the nearest body may be another one now
        Attach(collider);
        return;
    }
    if (bind.ownBody) {
        const Vector3 p = t.position();
        const float degrees = t.eulerAngles().z;
        if (p.x != bind.syncedPosition.x || p.y != bind.syncedPosition.y ||
            degrees != bind.syncedAngle) {
            const Vector2 safe = SafePoint(p, collider.gameObject());
            bind.body->SetTransform(b2Vec2(safe.x, safe.y), SafeAngle(degrees) * kDegToRad);
            bind.syncedPosition = p;
            bind.syncedAngle = degrees;
            // SetTransform wakes nobody. The contact list still holds the neighbours of the old
            // place, so bodies that were resting there get to react.
            WakeTouching(bind.body);
        }
    }
    const Vector3 scale = t.lossyScale();
    const float key[5] = {scale.x, scale.y, origin.x, origin.y, angle};
    if (!std::equal(key, key + 5, bind.key)) Rebuild(collider);
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody2D& rb, float stepSeconds) {
    Rigidbody2D::Binding& bind = rb.binding_;
    b2Body* body = bind.body;
    // A disabled body keeps its pending move and rotation until a step finds it enabled.
    if (body == nullptr || !body->IsEnabled()) return;
    const Transform& t = rb.transform();
    const Vector3 p = t.position();
    const float degrees = t.eulerAngles().z;
    if (p.x != bind.syncedPosition.x || p.y != bind.syncedPosition.y ||
        degrees != bind.syncedAngle) {
        // The transform was set since the last step: a teleport, velocity kept.
        const Vector2 safe = SafePoint(p, rb.gameObject());
        body->SetTransform(b2Vec2(safe.x, safe.y), SafeAngle(degrees) * kDegToRad);
        body->SetAwake(true);
        bind.syncedPosition = p;
        bind.syncedAngle = degrees;
        if (bind.pin != nullptr) rb.ApplyPin();
    }
    // SyncTransforms passes zero: teleports are applied, but pending moves wait for a real step,
    // whose length they are divided by.
    if (stepSeconds <= 0.0f) return;
    if (bind.movePending) {
        bind.movePending = false;
        // A static body has no velocity to steer with, so it is placed on the target directly.
        if (body->GetType() == b2_staticBody) {
            body->SetTransform(b2Vec2(bind.moveTarget.x, bind.moveTarget.y), body->GetAngle());
        } else {
            const b2Vec2 current = body->GetLinearVelocity();
            bind.savedVelocity = {current.x, current.y};
            bind.moving = true;
            // The velocity is distance over time: from x = 1 to 1.2 in 0.02 s gives 10 units per
            // second. A dynamic body can still be stopped by contacts on the way.
            const b2Vec2 from = body->GetPosition();
            b2Vec2 v((bind.moveTarget.x - from.x) / stepSeconds,
                     (bind.moveTarget.y - from.y) / stepSeconds);
            if (body->GetType() == b2_dynamicBody) {
                // Box2D adds gravity, then damps: start from what ends at the wanted velocity.
                v *= 1.0f + stepSeconds * body->GetLinearDamping();
                // With a step of 0.02, gravity -10 and scale 1 this adds 0.2 upwards, which
                // Box2D's own -0.2 cancels. A damping of 0.5 scales the wanted velocity by 1.01
                // above, which Box2D divides out again.
                v -= stepSeconds * body->GetGravityScale() * world_->GetGravity();
            }
            body->SetLinearVelocity(v);
            body->SetAwake(true);
        }
    }
    if (bind.rotatePending) {
        bind.rotatePending = false;
        const float target = bind.rotateTarget * kDegToRad;
        if (body->GetType() == b2_staticBody) {
            body->SetTransform(body->GetPosition(), target);
        } else if (!body->IsFixedRotation()) {
            // A body with fixed rotation does not get here; its request has already been dropped.
            bind.savedAngularVelocity = body->GetAngularVelocity();
            bind.rotating = true;
            // Turning from 0 to 9 degrees in 0.02 s takes about 7.85 radians per second. Gravity
            // exerts no torque, so only damping needs making up for.
            float w = (target - body->GetAngle()) / stepSeconds;
            if (body->GetType() == b2_dynamicBody)
                w *= 1.0f + stepSeconds * body->GetAngularDamping();
            body->SetAngularVelocity(w);
            body->SetAwake(true);
        }
    }
}

void PhysicsWorld::WriteBack(Rigidbody2D& rb) {
    Rigidbody2D::Binding& bind = rb.binding_;
    b2Body* body = bind.body;
    if (body == nullptr) return;
    // Puts back the velocity from before the move; otherwise the body would fly on at the speed
    // that was only meant to reach the target. Done before the early return below, so the flag is
    // cleared in any case.
    if (bind.moving) {
        body->SetLinearVelocity(b2Vec2(bind.savedVelocity.x, bind.savedVelocity.y));
        bind.moving = false;
    }
    if (bind.rotating) {
        body->SetAngularVelocity(bind.savedAngularVelocity);
        bind.rotating = false;
    }
    if (!body->IsEnabled() || body->GetType() == b2_staticBody) return;
    Transform& t = rb.transform();
    const b2Vec2 p = body->GetPosition();
    // The simulation is flat: depth and the x and y rotations stay as the transform has them.
    const float z = t.position().z;
    t.SetPosition({p.x, p.y, z});
    const Vector3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, body->GetAngle() / kDegToRad});
    // Kept as read back, so parent round-off never looks like a teleport.
    bind.syncedPosition = t.position();
    bind.syncedAngle = t.eulerAngles().z;
}

// Brings Box2D up to date with the transforms without advancing time.
void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i], 0.0f);
}

void PhysicsWorld::Step(float seconds) {
    if (stepping_) {
        Log::Error("physics: a step was asked for from inside a physics step; ignored");
        return;
    }
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones.
    if ((bodies_.empty() && colliders_.empty()) || !(seconds > 0.0f)) return;
    stepping_ = true;
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i], seconds);
    world_->Step(seconds, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    for (size_t i = 0; i < bodies_.size(); ++i) WriteBack(*bodies_[i]);
    // Runs after the write-back, so callbacks see the new poses, and with stepping_ still set, so
    // a Step called from one is refused.
    tracker_.Deliver();
    stepping_ = false;
}

}  // namespace engine
