/*
 * Serves the puck to the other side when it lingers in a trigger area. Each stay callback adds
 * frame time to collisionTime, and leaving the area clears it. Once foulTime is reached,
 * ServeToOtherSide restarts the clock, stops the puck and moves it to the serving spot across the
 * centre line. Only a collider whose object is named Puck counts.
 */
#include "game/match/PuckDetection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Device.h"
#include "game/match/PuckScript.h"
#include "game/state/GameValues.h"

namespace game {

namespace {

constexpr const char* kPuckName = "Puck";

bool IsPuck(const engine::Collider2D& collider) {
    return collider.gameObject().name() == kPuckName;
}

}  // namespace

void PuckDetection::OnTriggerStay2D(engine::Collider2D& other) {
    if (!IsPuck(other)) return;
    collisionTime += engine::Time::deltaTime();
    if (collisionTime < static_cast<float>(foulTime)) return;
    ServeToOtherSide(other);
}

void PuckDetection::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsPuck(other)) collisionTime = 0.0f;
}

void PuckDetection::ServeToOtherSide(engine::Collider2D& puck) {
    if (PuckScript* script = puck.gameObject().GetComponent<PuckScript>()) script->teleportID = -1;
    collisionTime = 0.0f;
    if (GameValues.vibrate) engine::Device::Vibrate();

    engine::Rigidbody2D* body = puckRb.get();
    if (body == nullptr) body = puck.attachedRigidbody();
    if (body == nullptr) {
        engine::Log::Warning("PuckDetection: the puck has no body to serve");
        return;
    }
    const float y = body->position().y;
    // On the exact centre line neither side owns the stall, so the puck keeps its place and speed,
    // though the clock has already started again.
    if (y == 0.0f) return;
    // The side the puck stalled on hands it to the other side's serving spot.
    const engine::ObjectRef& spot = y < 0.0f ? puckINIAiPos : puckINIPlayerPos;
    body->SetVelocity(engine::Vector2{0.0f, 0.0f});
    if (engine::GameObject* target = spot.get()) {
        body->SetPosition(target->transform().position());
    } else {
        engine::Log::Warning("PuckDetection: no serving position for the stalled puck");
    }
}

}  // namespace game
