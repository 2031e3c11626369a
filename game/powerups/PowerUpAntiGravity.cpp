/*
 * Measures the distance to a target at each physics step and applies a force of constant strength
 * within a limited range.
 */
#include "game/powerups/PowerUpAntiGravity.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void PowerUpAntiGravity::FixedUpdate() {
    const engine::GameObject* target = targetObject.get();
    if (target == nullptr) return;
    const engine::Vector2 d = target->transform().position().xy() - transform().position().xy();
    // Stored before the range check, so PullPuckToHitter can read it even when no force acts.
    distance = d.magnitude();
    if (distance <= 1.0f || distance > attractionDistance) return;
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) return;  // without a body it only measures
    const engine::Vector2 n = distance > 1e-5f ? d / distance : engine::Vector2::zero();
    body->AddForce(n * magneticForce);
}

}  // namespace game
