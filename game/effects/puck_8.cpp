/*
 * Makes one object beat by scaling it up and back on a timer. OnEnable chooses the object, notes
 * its scale and starts the beats, each of which chains two tweens in Zoom. The choice is kept in
 * zoomed_, so OnDisable restores the very object that was scaled.
 */
#include "game/effects/puck_8.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr const char* kZoomId = "puck_8 zoom";

}  // namespace

void puck_8::OnEnable() {
    PuckVariant::OnEnable();
    if (!Sprite) Sprite = &gameObject();
    zoomed_ = InMatch() ? engine::ObjectRef(Puck()) : Sprite;
    engine::GameObject* target = zoomed_.get();
    if (target == nullptr) return;
    // Each beat starts from the size noted now, so beats cut short never add up.
    rest_ = target->transform().localScale();
    InvokeRepeating(
        [this] {
            // Looked up afresh on each beat, as the object may be gone while the timer still runs.
            if (engine::GameObject* t = zoomed_.get()) Zoom(*t);
        },
        0.0f, 2.0f * zoomDuration);
}

void puck_8::OnDisable() {
    PuckVariant::OnDisable();
    engine::Tweens::Kill(kZoomId);
    if (engine::GameObject* target = zoomed_.get()) target->transform().SetLocalScale(rest_);
}

void puck_8::Zoom(engine::GameObject& target) {
    engine::Transform* t = &target.transform();
    const engine::Vector3 rest = rest_;
    const float seconds = zoomDuration;
    // With the default 1.5 the peak is 1.015 times rest_; 2 seconds up and 2 back fill the 4
    // second period.
    engine::Tweens::Scale(*t, rest * (1.0f + zoomScaleFactor / 100.0f), seconds)
        .SetEase(engine::Ease::InElastic)
        .SetId(kZoomId)
        .SetTarget(target.lifetime())
        .OnComplete([t, rest, seconds] {
            engine::Tweens::Scale(*t, rest, seconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetId(kZoomId);
        });
}

}  // namespace game
