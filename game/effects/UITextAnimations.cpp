#include "game/effects/UITextAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/effects/LocalPlacement.h"

namespace game {

void UITextAnimations::OnEnable() {
    engine::Tweens::KillAll();
    if (engine::GameObject* background = Background.get()) {
        startOffset = {0.0f, -15.0f, 0.0f};
        middlePosition = {0.0f, 0.0f, 0.0f};
        endOffset = {0.0f, 20.0f, 0.0f};
        moveDuration = 0.8f;
        slowdownDuration = 0.5f;
        Play(*background);
    }
    if (engine::GameObject* text = Text.get()) {
        startOffset = {0.0f, -10.0f, 0.0f};
        middlePosition = {0.0f, 0.0f, 0.0f};
        endOffset = {0.0f, 10.0f, 0.0f};
        moveDuration = 1.0f;
        slowdownDuration = 0.8f;
        Play(*text);
    }
}

void UITextAnimations::Play(engine::GameObject& target) {
    SetLocalPlacement(target, startOffset);
    engine::Ref<engine::GameObject> ref(&target);
    auto moveTo = [ref](engine::Vector3 to, float seconds, engine::Ease ease) {
        return engine::Tweens::To(
                   [ref] { return ref ? GetLocalPlacement(*ref) : engine::Vector3{}; },
                   [ref](engine::Vector3 v) {
                       if (ref) SetLocalPlacement(*ref, v);
                   },
                   to, seconds)
            .SetEase(ease)
            .SetTarget(ref->lifetime());
    };
    const float move = moveDuration - slowdownDuration;
    engine::Tweens::CreateSequence()
        .Append(moveTo(middlePosition, move, engine::Ease::Linear))
        .Append(moveTo(middlePosition, slowdownDuration, engine::Ease::OutQuad))
        .Append(moveTo(endOffset, move, engine::Ease::Linear))
        .Append(moveTo(endOffset, slowdownDuration, engine::Ease::InQuad))
        .SetTarget(target.lifetime());
}

}  // namespace game
