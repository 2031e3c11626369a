#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class b2Body;
class b2Joint;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Continuous makes the body a Box2D bullet: it cannot tunnel through moving bodies either.
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return static_cast<RigidbodyConstraints2D>(~static_cast<unsigned>(a) & 7u);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (set & flag) == flag && flag != RigidbodyConstraints2D::None;
}

// A Box2D body that drives its object's transform: after each physics step the transform takes
// the body's x, y and z-rotation (its z stays). Setting the transform teleports the body before
// the next step. Angles are degrees, angular velocity degrees per second; forces and torques
// are in Box2D units (N, N·m). The body exists while the component is enabled on an active
// object; colliders of this object and of its children without a nearer body attach to it.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other) = default;  // settings only: the copy gets its own body
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);

    // Total mass, whatever the colliders' areas (their densities are set to match).
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    // Frozen position pins the body to the ground with a joint, so hits cannot push it away.
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    // An unsimulated body keeps its state but takes no part, nor do its colliders.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    void SetPosition(Vector2 position);  // teleports the body and its transform at once
    float rotation() const;
    void SetRotation(float degrees);
    Vector2 worldCenterOfMass() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves there during the next step with the velocity that reaches it in one step (so a
    // kinematic paddle pushes what it meets); the velocity before the move comes back after.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    // Simulation state; a copy starts without any.
    struct Binding {
        Binding() = default;
        Binding(const Binding&) {}
        Binding& operator=(const Binding&) = default;

        b2Body* body = nullptr;
        b2Joint* pin = nullptr;
        std::vector<Collider2D*> colliders;
        Vector2 syncedPosition;  // the transform as last written or read, to spot teleports
        float syncedAngle = 0.0f;
        bool movePending = false;
        bool rotatePending = false;
        bool moving = false;  // a move is running in the current step
        bool rotating = false;
        Vector2 moveTarget;
        float rotateTarget = 0.0f;
        Vector2 savedVelocity;
        float savedAngularVelocity = 0.0f;
    };

    void ApplyMass();
    void ApplyPin();
    void ApplyType();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    bool simulated_ = true;
    Vector2 velocity_;  // while there is no body
    float angularVelocity_ = 0.0f;
    Binding binding_;
};

}  // namespace engine
