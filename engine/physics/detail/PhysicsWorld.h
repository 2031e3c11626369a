#pragma once

// Internal to engine/physics: the one Box2D world and the glue between it and the components.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/detail/ContactTracker.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// Owns the Box2D world of the process. Components register while enabled on active objects;
// Runtime::worldReset empties it. Runs, in each fixed step after every FixedUpdate: moved
// transforms to bodies (teleports), MovePosition velocities, the Box2D step, bodies back to
// transforms, then the callbacks. No component code ever runs inside Box2D.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();
    // Null until something used physics (destructors must not bring the world up).
    static PhysicsWorld* Existing();

    b2World& world() { return *world_; }
    b2Body& ground() { return *ground_; }
    ContactTracker& tracker() { return tracker_; }

    void AddRigidbody(Rigidbody2D& rb);
    void RemoveRigidbody(Rigidbody2D& rb);
    void ForgetRigidbody(Rigidbody2D& rb);  // from a destructor: no callbacks, no re-attaching
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ForgetCollider(Collider2D& collider);
    void Rebuild(Collider2D& collider);

    void Step(float seconds);
    void SyncTransforms();
    void SyncCollider(Collider2D& collider);

    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity);
    bool queriesHitTriggers = true;

private:
    PhysicsWorld();
    void Reset();
    Rigidbody2D* Resolve(const Collider2D& collider) const;
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void SyncBody(Rigidbody2D& rb, float stepSeconds);
    void WriteBack(Rigidbody2D& rb);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    ContactTracker tracker_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    Vector2 gravity_;
    bool stepping_ = false;
};

}  // namespace engine
