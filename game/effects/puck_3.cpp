/*
 * Makes the "Ring" child swell and shrink while it and the "Inner" child turn by repeated calls.
 * Awake finds both and notes the ring's resting scale, OnEnable starts the two timers, and
 * OnDisable stops the zoom and puts the noted scale back.
 */
#include "game/effects/puck_3.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr const char* kZoomId = "puck_3 zoom";

}  // namespace

void puck_3::Awake() {
    PuckVariant::Awake();
    FindChild(obj1, "Ring");
    FindChild(obj2, "Inner");
    if (engine::GameObject* ring = obj1.get()) restScale_ = ring->transform().localScale();
}

void puck_3::OnEnable() {
    PuckVariant::OnEnable();
    // A beat is one swell and one shrink, so the period is twice zoomDuration: 1.0 gives a beat
    // every 2 seconds.
    InvokeRepeating([this] { Zoom(); }, 0.0f, 2.0f * zoomDuration);
    // An angle of 180 gives a call every 180 / 360 = 0.5 seconds, the same figure TurnRings passes
    // for the inner ring.
    InvokeRepeating([this] { TurnRings(); }, 0.0f, rotationAngle / 360.0f);
}

void puck_3::OnDisable() {
    PuckVariant::OnDisable();
    // A zoom cut short would leave the ring a little larger each time the puck is hidden.
    engine::Tweens::Kill(kZoomId);
    if (engine::GameObject* ring = obj1.get()) ring->transform().SetLocalScale(restScale_);
}

void puck_3::Zoom() {
    engine::GameObject* ring = obj1.get();
    if (ring == nullptr) return;
    engine::Transform* t = &ring->transform();
    const engine::Vector3 rest = restScale_;
    const float seconds = zoomDuration;
    // A zoomScaleFactor of 2 peaks at 1.02 times the resting scale.
    engine::Tweens::Scale(*t, rest * (1.0f + zoomScaleFactor / 100.0f), seconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetId(kZoomId)
        .SetTarget(ring->lifetime())
        .OnComplete([t, rest, seconds] {
            // The way back carries the same id, so the Kill in OnDisable reaches either half.
            engine::Tweens::Scale(*t, rest, seconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetId(kZoomId);
        });
}

void puck_3::TurnRings() {
    if (engine::GameObject* ring = obj1.get())
        Turn(ring->transform(), rotationAngle, 1.0f, engine::Ease::InOutElastic);
    if (engine::GameObject* inner = obj2.get())
        Turn(inner->transform(), rotationAngle, rotationAngle / 360.0f, engine::Ease::Linear);
}

}  // namespace game
