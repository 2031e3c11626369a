/*
 * Pulls the puck towards a paddle on each physics step of a match. OnEnable finds the paddles by
 * name; FixedUpdate applies the force first and then picks the nearer paddle, so a new choice
 * takes effect on the next step.
 */
#include "game/effects/puck_9.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void puck_9::OnEnable() {
    PuckVariant::OnEnable();
    if (!InMatch()) return;
    if (!playerRed) playerRed = engine::GameObject::Find("PlayerRed");
    if (!playerBlue) playerBlue = engine::GameObject::Find("PlayerBlue");
    Puck();
    if (!target) target = playerRed;
}

void puck_9::FixedUpdate() {
    engine::GameObject* pull = target.get();
    if (Suspended() || pull == nullptr || !InMatch()) return;
    const engine::Vector3 here = transform().position();
    const engine::Vector2 v = (pull->transform().position() - here).xy();
    const float d = v.magnitude();
    // The lower bound also keeps the division by d away from zero. As v / d has length 1, the
    // force is the same anywhere between 1 and 2 units.
    if (d > 1.0f && d <= attractionDistance) {
        if (engine::Rigidbody2D* body = PuckBody()) body->AddForce(v / d * magneticForce);
    }
    engine::GameObject* red = playerRed.get();
    engine::GameObject* blue = playerBlue.get();
    engine::GameObject* puck = MainPuck.get();
    if (red == nullptr || blue == nullptr || puck == nullptr) return;
    const engine::Vector3 p = puck->transform().position();
    const float toRed = (red->transform().position() - p).magnitude();
    const float toBlue = (blue->transform().position() - p).magnitude();
    // Equal distances go to the blue paddle.
    target = toRed < toBlue ? playerRed : playerBlue;
}

}  // namespace game
