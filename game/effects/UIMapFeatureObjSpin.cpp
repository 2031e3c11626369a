/*
 * Turns the object about z in proportion to frame time, so frame rate doesn't matter.
 */
#include "game/effects/UIMapFeatureObjSpin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void UIMapFeatureObjSpin::Update() {
    transform().Rotate({0.0f, 0.0f, rotationSpeed * engine::Time::deltaTime()});
}

}  // namespace game
