/*
 * Turns the object by speed times the frame's duration, keeping the rate independent of frame
 * rate.
 */
#include "game/effects/RotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void RotateObject::Update() {
    transform().Rotate({0.0f, 0.0f, speed * engine::Time::deltaTime()});
}

}  // namespace game
