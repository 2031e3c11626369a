/*
 * Recomputes one shared x and y scale in each LateUpdate, so later layout changes are followed.
 */
#include "game/effects/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScaleToFit::LateUpdate() {
    const engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    const engine::Rect own = rect.rect();
    const engine::Rect room = rect.parentRect();
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    // A 1000 by 2000 page in a 900 by 1700 parent with margin 100 gets min(1, 0.9, 0.8) = 0.8.
    const float scale =
        std::min({1.0f, room.width / own.width, (room.height - margin) / own.height});
    // A margin as large as the parent's height would give zero or less; the old scale then stays.
    if (scale > 0.0f) transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
