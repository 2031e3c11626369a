/*
 * Passes each colour from ColorCycle::Update to the glow, or drops it without one.
 */
#include "game/effects/AutoRGBGlowCycle.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteGlow.h"

namespace game {

void AutoRGBGlowCycle::ApplyColor(engine::Color color) {
    if (auto* glow = gameObject().GetComponent<engine::SpriteGlow>()) glow->glowColor = color;
}

}  // namespace game
