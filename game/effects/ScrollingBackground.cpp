/*
 * Shifts the image's uvRect origin a little each frame and leaves its width and height alone, so
 * the texture slides without zooming.
 */
#include "game/effects/ScrollingBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace game {

void ScrollingBackground::Awake() {
    if (!_scrollBackgroundImage)
        _scrollBackgroundImage = gameObject().GetComponent<engine::RawImage>();
}

void ScrollingBackground::Update() {
    engine::RawImage* image = _scrollBackgroundImage.get();
    if (image == nullptr) return;
    // The half makes _x = 1 move 0.5 texture widths per second.
    const float step = engine::Time::deltaTime() * 0.5f;
    image->uvRect.x += _x * step;
    image->uvRect.y += _y * step;
}

}  // namespace game
