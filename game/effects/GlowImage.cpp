/*
 * Copies the colour in LateUpdate, after the frame's Update calls, so a glow changed there shows
 * in the same frame.
 */
#include "game/effects/GlowImage.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteGlow.h"
#include "engine/ui/Image.h"

namespace game {

void GlowImage::LateUpdate() {
    const auto* glow = gameObject().GetComponent<engine::SpriteGlow>();
    auto* image = gameObject().GetComponent<engine::Image>();
    if (glow != nullptr && image != nullptr) image->color = glow->glowColor;
}

}  // namespace game
