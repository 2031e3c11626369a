/*
 * Looks up the mask and the parent's rectangle once in Awake, then derives the local scale from
 * their sizes on each update.
 */
#include "game/arena/ResizeSpriteMask.h"

#include "engine/core/GameObject.h"

namespace game {

void ResizeSpriteMask::Awake() {
    spriteMask = gameObject().GetComponent<engine::SpriteMask>();
    engine::Transform* parent = transform().parent();
    parentRectTransform =
        parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void ResizeSpriteMask::Update() {
    engine::SpriteMask* mask = spriteMask.get();
    engine::RectTransform* rect = parentRectTransform.get();
    if (mask == nullptr || rect == nullptr || !mask->sprite) return;
    const engine::Vector2 size = mask->sprite->bounds().size();
    // Written as negated comparisons so that NaN is refused along with zero, before the divisions
    // below; a 300 x 200 rectangle over a 3 x 4 sprite gives scale (100, 50).
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    const engine::Rect r = rect->rect();
    transform().SetLocalScale({r.width / size.x, r.height / size.y, 1.0f});
}

}  // namespace game
