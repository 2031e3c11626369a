/*
 * Carries the puck along with a paddle: OnEnable takes it out of the physics once, then Update
 * places it afresh from the holder's position, and leaves it where it is while there is no holder.
 */
#include "game/powerups/PowerUpGrab.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void PowerUpGrab::OnEnable() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity(engine::Vector2::zero());
    }
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>())
        collider->SetEnabled(false);
}

// With an offset of 0.8, red at y -3 holds the puck at -2.2, and blue at y 3 holds it at 2.2.
engine::Vector2 PowerUpGrab::HeldAt(const engine::GameObject& holder, float offset) {
    const float side = holder.name() == "PlayerRed" ? 1.0f : -1.0f;
    const engine::Vector3 p = holder.transform().position();
    return {p.x, p.y + offset * side};
}

void PowerUpGrab::Update() {
    const engine::GameObject* holder = targetObject.get();
    if (holder == nullptr) return;
    const engine::Vector2 at = HeldAt(*holder, offset);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetPosition(at);
    transform().SetPosition({at.x, at.y, 0.0f});
}

}  // namespace game
