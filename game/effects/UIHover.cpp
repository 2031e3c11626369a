/*
 * Swings the object along one axis by a sine around the placement saved in Start.
 */
#include "game/effects/UIHover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/effects/LocalPlacement.h"

namespace game {

void UIHover::Start() {
    startPos = GetLocalPlacement(gameObject());
}

void UIHover::Update() {
    if (minimalMovement) {
        hoverRange = range;
        hoverSpeed = speed;
    }
    // The placement is read afresh so that the other axis keeps whatever position it has now.
    engine::Vector3 placement = GetLocalPlacement(gameObject());
    const float offset = std::sin(timeCounter) * hoverRange;
    if (hoverVertical) {
        placement.x = startPos.x + offset;
    } else {
        placement.y = startPos.y + offset;
    }
    SetLocalPlacement(gameObject(), placement);
    // Accumulating the phase lets hoverSpeed change without a jump in position.
    timeCounter += engine::Time::deltaTime() * hoverSpeed;
}

}  // namespace game
