/*
 * Scales from the stored starting scale, not the current one, so nothing accumulates; a
 * scaleAmount of 0.2 swings the factor between 0.8 and 1.2.
 */
#include "game/effects/ScaleUpDown.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void ScaleUpDown::Start() {
    initialScale = transform().localScale();
}

void ScaleUpDown::Update() {
    const float factor = 1.0f + scaleAmount * std::sin(engine::Time::time() * speed);
    transform().SetLocalScale(initialScale * factor);
}

}  // namespace game
