/*
 * Keeps a rigidbody's settings and passes them to its Box2D body while it has one. Setters store a
 * checked value first and then touch the body if present, so settings made without a body are
 * kept, whereas forces and move requests are dropped. Mass and frozen axes are derived state:
 * ApplyMass and ApplyPin compute them again when the type or constraints change. Angles are
 * degrees on the outside and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kMinMass = 1e-4f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}

// NaN, infinity and negative values become 0, which for both drags means no damping.
float NonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (binding_.body == nullptr) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->ForgetRigidbody(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Instance().AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld::Instance().RemoveRigidbody(*this);
}

// ---- settings -------------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    ApplyType();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::ApplyType() {
    b2Body* body = binding_.body;
    if (body == nullptr) return;
    switch (bodyType_) {
        case RigidbodyType2D::Dynamic:
            body->SetType(b2_dynamicBody);
            break;
        case RigidbodyType2D::Kinematic:
            body->SetType(b2_kinematicBody);
            break;
        case RigidbodyType2D::Static:
            body->SetType(b2_staticBody);
            break;
    }
    // SetType makes Box2D recompute the mass from the fixtures, so the chosen mass is applied
    // again afterwards. The pin depends on the type too, as only dynamic bodies get one.
    ApplyMass();
    ApplyPin();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero and negative masses are raised to kMinMass, which keeps the division by mass finite; a
    // non-finite mass becomes 1.
    mass_ = std::isfinite(mass) ? std::max(kMinMass, mass) : 1.0f;
    ApplyMass();
}

// Spreads the mass over the body's fixtures by area, using one common density. With mass 8 and
// fixtures of area 1 and 3 the density is 2, so they weigh 2 and 6. Only a dynamic body has a mass
// in Box2D, so other types return early.
void Rigidbody2D::ApplyMass() {
    b2Body* body = binding_.body;
    if (body == nullptr || body->GetType() != b2_dynamicBody) return;
    float area = 0.0f;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2MassData unit;
        // With density 1 the computed mass equals the area; edges contribute 0.
        f->GetShape()->ComputeMass(&unit, 1.0f);
        area += unit.mass;
    }
    if (area > 0.0f) {
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            f->SetDensity(mass_ / area);
        }
        // SetDensity alone does not update the body; this call sums up the new masses, centre and
        // inertia.
        body->ResetMassData();
        return;
    }
    // No area (no collider, or edges only): the mass of a disc of diameter 1 about the origin.
    b2MassData data;
    data.mass = mass_;
    data.center.SetZero();
    // A disc has inertia m * r * r / 2, and r = 0.5 gives 0.125 * m; mass 2 gives 0.25.
    data.I = 0.125f * mass_;
    body->SetMassData(&data);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = NonNegative(drag);
    if (binding_.body != nullptr) binding_.body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = NonNegative(drag);
    if (binding_.body != nullptr) binding_.body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    // Negative scales are kept, so a body can fall upwards; a non-finite one becomes 1.
    gravityScale_ = std::isfinite(scale) ? scale : 1.0f;
    if (binding_.body != nullptr) {
        binding_.body->SetGravityScale(gravityScale_);
        // A sleeping body is not moved by gravity, so without waking it would ignore the new
        // scale.
        binding_.body->SetAwake(true);
    }
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    // Drops bits outside the known constraints.
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    b2Body* body = binding_.body;
    if (body == nullptr) return;
    body->SetFixedRotation(freezeRotation());
    // Must follow SetFixedRotation, which recomputes the mass from the fixtures and would lose the
    // mass set by hand on a body without area.
    ApplyMass();
    ApplyPin();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

// Holds frozen axes with a joint to the world's ground body, anchored where the body is now. The
// old joint is destroyed first and its pointer cleared, so the early return below leaves no stale
// pointer when nothing is frozen or the body is not dynamic.
void Rigidbody2D::ApplyPin() {
    b2Body* body = binding_.body;
    if (body == nullptr) return;
    PhysicsWorld& world = PhysicsWorld::Instance();
    if (binding_.pin != nullptr) {
        world.world().DestroyJoint(binding_.pin);
        binding_.pin = nullptr;
    }
    const bool freezeX = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (body->GetType() != b2_dynamicBody || (!freezeX && !freezeY)) return;
    const b2Vec2 anchor = body->GetPosition();
    if (freezeX && freezeY) {
        b2RevoluteJointDef def;
        // A revolute joint holds the anchor on both axes but lets the body turn; rotation is
        // frozen separately through SetFixedRotation.
        def.Initialize(&world.ground(), body, anchor);
        binding_.pin = world.world().CreateJoint(&def);
    } else {
        // A wheel joint without spring: free along one axis, free to turn, held on the other.
        b2WheelJointDef def;
        // The axis given is the free one: freezing X passes (0, 1), so the body still slides along
        // Y.
        def.Initialize(&world.ground(), body, anchor, freezeX ? b2Vec2(0, 1) : b2Vec2(1, 0));
        binding_.pin = world.world().CreateJoint(&def);
    }
    // Removes motion along the frozen axes, so the joint does not have to stop it.
    b2Vec2 v = body->GetLinearVelocity();
    if (freezeX) v.x = 0.0f;
    if (freezeY) v.y = 0.0f;
    body->SetLinearVelocity(v);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    // A bullet gets continuous collision against other moving bodies as well, not just against
    // static ones.
    if (binding_.body != nullptr)
        binding_.body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (binding_.body != nullptr) {
        // Every mode but NeverSleep lets the body fall asleep; forbidding sleep also wakes it.
        binding_.body->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    // The body is disabled rather than destroyed, so its settings and velocity survive until it is
    // enabled again.
    if (binding_.body != nullptr) binding_.body->SetEnabled(simulated);
}

// ---- state ----------------------------------------------------------------------------------

Vector2 Rigidbody2D::velocity() const {
    return binding_.body != nullptr ? ToVector(binding_.body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // A vector with a non-finite part becomes zero as a whole. Frozen axes are cleared next, so
    // the stored value and the body agree with the constraints.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) velocity = Vector2{};
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) velocity.x = 0.0f;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) velocity.y = 0.0f;
    velocity_ = velocity;
    if (binding_.body != nullptr) binding_.body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    // Radians back to degrees: a body turning at pi rad/s reports 180.
    return binding_.body != nullptr ? binding_.body->GetAngularVelocity() / kDegToRad
                                    : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a body with fixed rotation that is given a spin.
    if (freezeRotation() || !std::isfinite(degreesPerSecond)) degreesPerSecond = 0.0f;
    angularVelocity_ = degreesPerSecond;
    if (binding_.body != nullptr) binding_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vector2 Rigidbody2D::position() const {
    return binding_.body != nullptr ? ToVector(binding_.body->GetPosition())
                                    : Vector2(transform().position());
}

// Moves the transform and the body together, keeping the transform's z.
void Rigidbody2D::SetPosition(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    Transform& t = transform();
    t.SetPosition({position.x, position.y, t.position().z});
    b2Body* body = binding_.body;
    if (body == nullptr) return;
    body->SetTransform(ToB2(position), body->GetAngle());
    body->SetAwake(true);
    // Records the pose read back from the transform as the one already synced, since the body has
    // just been given it.
    binding_.syncedPosition = t.position();
    binding_.syncedAngle = t.eulerAngles().z;
    // The joint is still anchored at the old place and would pull the body back, so it is made
    // again here.
    if (binding_.pin != nullptr) ApplyPin();
}

float Rigidbody2D::rotation() const {
    return binding_.body != nullptr ? binding_.body->GetAngle() / kDegToRad
                                    : transform().eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Transform& t = transform();
    const Vector3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, degrees});
    b2Body* body = binding_.body;
    if (body == nullptr) return;
    // Turns about the body's origin, which is also the pin's anchor, so the pin needs no renewal.
    body->SetTransform(body->GetPosition(), degrees * kDegToRad);
    body->SetAwake(true);
    binding_.syncedPosition = t.position();
    binding_.syncedAngle = t.eulerAngles().z;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return binding_.body != nullptr ? ToVector(binding_.body->GetWorldCenter()) : position();
}

// ---- forces and moves -----------------------------------------------------------------------

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = binding_.body;
    if (body == nullptr || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body->ApplyForceToCenter(ToB2(force), true);
    }
}

// A push off the centre of mass also spins the body: a force of (0, 4) applied 2 to the right of
// it gives a torque of 8.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    b2Body* body = binding_.body;
    if (body == nullptr || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    } else {
        body->ApplyForce(ToB2(force), ToB2(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = binding_.body;
    if (body == nullptr || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(torque, true);
    } else {
        body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (binding_.body == nullptr || !std::isfinite(position.x) || !std::isfinite(position.y))
        return;
    // Only notes the target; body and transform stay where they are during this call, and a second
    // call replaces the first target.
    binding_.movePending = true;
    binding_.moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (binding_.body == nullptr || !std::isfinite(degrees)) return;
    binding_.rotatePending = true;
    // Kept in degrees, unlike the body's own angle.
    binding_.rotateTarget = degrees;
}

bool Rigidbody2D::IsSleeping() const {
    // Without a body there is nothing to simulate, which counts as sleeping.
    return binding_.body == nullptr || !binding_.body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (binding_.body != nullptr) binding_.body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocity and pending forces of a body put to sleep, so waking it does
    // not resume the motion.
    if (binding_.body != nullptr) binding_.body->SetAwake(false);
}

}  // namespace engine
