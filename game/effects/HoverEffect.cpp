/*
 * Starts a tween to hoverPosition when the "update" operation is called by name, and ties it to
 * the object's lifetime.
 */
#include "game/effects/HoverEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

HoverEffect::HoverEffect() {
    DefineOperation("update", &HoverEffect::update);
}

void HoverEffect::Start() {
    originalPosition = transform().position();
}

void HoverEffect::update() {
    engine::Tweens::Move(transform(), hoverPosition, kGlideSeconds)
        .SetTarget(gameObject().lifetime());
}

}  // namespace game
