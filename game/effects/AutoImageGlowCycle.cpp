/*
 * Takes the colour that ColorCycle::Update passes on and looks the picture up on each call; an
 * object with neither kind is left alone.
 */
#include "game/effects/AutoImageGlowCycle.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

void AutoImageGlowCycle::ApplyColor(engine::Color color) {
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        image->color = color;
    } else if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        sprite->color = color;
    }
}

}  // namespace game
