#pragma once

#include "engine/physics/Collision2D.h"

namespace engine {

class Collider2D;

// Mixin for components that want physics callbacks: derive from engine::Component and from
// this. Callbacks come after each physics step, to the components of both colliders' objects
// and of their rigidbodies' objects; a component disabled or whose object is destroyed stops
// receiving them at once.
class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;

    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

protected:
    ContactListener2D() = default;
    ContactListener2D(const ContactListener2D&) = default;
    ContactListener2D& operator=(const ContactListener2D&) = default;
};

}  // namespace engine
