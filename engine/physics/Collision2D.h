#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a collision callback receives. As in the familiar component engine, `collider`,
// `rigidbody` and `gameObject` are the OTHER side; `otherCollider` and `otherRigidbody` are
// the receiver's own. Pointers are valid during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // null when the other collider is static
    Rigidbody2D* otherRigidbody = nullptr;  // null when the receiver's collider is static
    GameObject* gameObject = nullptr;
    // Velocity of the other side minus the receiver's, at the first contact point (at the
    // moment of impact for an enter, before the solver bounced the bodies apart).
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // empty for an exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int index) const {
        return index >= 0 && index < contactCount() ? contacts[static_cast<size_t>(index)]
                                                    : ContactPoint2D{};
    }
};

}  // namespace engine
