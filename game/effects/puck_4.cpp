/*
 * Kicks the "Outer" child round at a fixed interval; Awake must find it before OnEnable starts the
 * turning.
 */
#include "game/effects/puck_4.h"

#include "engine/core/GameObject.h"

namespace game {

void puck_4::Awake() {
    PuckVariant::Awake();
    FindChild(outer1, "Outer");
}

void puck_4::OnEnable() {
    PuckVariant::OnEnable();
    TurnEvery(outer1, rotationAmount, 1.0f, rotationInterval, rotationInterval);
}

}  // namespace game
