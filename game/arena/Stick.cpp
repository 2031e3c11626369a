/*
 * Pins the stick's body in Start, then adds torque on each physics step while play runs and the
 * spin is within its limit. The direction is the option copied in Awake, whereas switching the
 * spin off is read live.
 */
#include "game/arena/Stick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/state/GameValues.h"

namespace game {

void Stick::Awake() {
    stickSpinState = static_cast<int>(GameValues.StickSpinOption);
}

void Stick::Start() {
    rb = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!rb) {
        engine::Log::Warning("Stick: '", gameObject().name(), "' has no body; it cannot spin");
        return;
    }
    // OR-ing keeps the constraints the body already has; rotation is not frozen here.
    rb->SetConstraints(rb->constraints() | engine::RigidbodyConstraints2D::FreezePosition);
}

void Stick::FixedUpdate() {
    if (GameValues.isGameLoading || GameValues.pause) return;
    if (GameValues.StickSpinOption == GameValues::StickSpinOptions::SpinOff) return;
    engine::Rigidbody2D* body = rb.get();
    if (body == nullptr) return;
    // The magnitude is tested, so a stick knocked past the limit in either direction gets no
    // torque until it slows down.
    if (std::fabs(body->angularVelocity()) > angularVelocityLimit) return;
    const float side =
        stickSpinState == static_cast<int>(GameValues::StickSpinOptions::AntiClockwiseSpin) ? -1.0f
                                                                                            : 1.0f;
    body->AddTorque(eulerAngleVelocity * engine::Time::fixedDeltaTime() * side);
}

}  // namespace game
