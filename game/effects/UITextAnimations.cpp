/*
 * Runs two independent tween sequences, one for the background and one for the text, whenever the
 * banner is enabled. OnEnable loads each timeline into the shared fields and calls Play, which
 * reads them at once to build that target's sequence.
 */
#include "game/effects/UITextAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/effects/LocalPlacement.h"

namespace game {

void UITextAnimations::OnEnable() {
    // This must precede Play, or it would kill the new sequences as well.
    engine::Tweens::KillAll();
    struct Timeline {
        engine::GameObject* target;
        engine::Vector3 start;
        engine::Vector3 end;
        float move;
        float slowdown;
    };
    const Timeline timelines[] = {
        {Background.get(), {0.0f, -15.0f, 0.0f}, {0.0f, 20.0f, 0.0f}, 0.8f, 0.5f},
        {Text.get(), {0.0f, -10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, 1.0f, 0.8f},
    };
    for (const Timeline& t : timelines) {
        if (t.target == nullptr) continue;
        // The second pass overwrites these fields, so afterwards they hold the values of the last
        // target played.
        startOffset = t.start;
        middlePosition = {0.0f, 0.0f, 0.0f};
        endOffset = t.end;
        moveDuration = t.move;
        slowdownDuration = t.slowdown;
        Play(*t.target);
    }
}

void UITextAnimations::Play(engine::GameObject& target) {
    SetLocalPlacement(target, startOffset);
    engine::Ref<engine::GameObject> ref(&target);
    auto moveTo = [ref](engine::Vector3 to, float seconds, engine::Ease ease) {
        return engine::Tweens::To(
                   [ref] { return ref ? GetLocalPlacement(*ref) : engine::Vector3{}; },
                   [ref](engine::Vector3 v) {
                       // The reference is tested on each step because the target may be destroyed
                       // while its tween is running.
                       if (ref) SetLocalPlacement(*ref, v);
                   },
                   to, seconds)
            .SetEase(ease)
            .SetTarget(ref->lifetime());
    };
    // The background moves for 0.8 - 0.5 = 0.3 seconds and then holds for 0.5, because the second
    // tween ends where the first did. In and out together take 1.6 seconds.
    const float move = moveDuration - slowdownDuration;
    engine::Tweens::CreateSequence()
        .Append(moveTo(middlePosition, move, engine::Ease::Linear))
        .Append(moveTo(middlePosition, slowdownDuration, engine::Ease::OutQuad))
        .Append(moveTo(endOffset, move, engine::Ease::Linear))
        .Append(moveTo(endOffset, slowdownDuration, engine::Ease::InQuad))
        .SetTarget(target.lifetime());
}

}  // namespace game
