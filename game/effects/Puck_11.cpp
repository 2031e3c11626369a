/*
 * Pushes the puck's body on each physics step against this object's current right axis, but only
 * in an unsuspended match.
 */
#include "game/effects/Puck_11.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Puck_11::FixedUpdate() {
    if (Suspended() || !InMatch()) return;
    engine::Rigidbody2D* body = PuckBody();
    if (body == nullptr) return;
    forceDirection = -transform().right().xy();
    body->AddForce(forceDirection * forceMagnitude);
}

}  // namespace game
