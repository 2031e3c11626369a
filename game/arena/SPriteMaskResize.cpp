#include "game/arena/SPriteMaskResize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SPriteMaskResize::Update() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || scaleFactor == 0.0f) return;
    // The size set on the rectangle itself, not what anchors stretch it to.
    scaleValue.x = rect->sizeDelta.x / scaleFactor;
    scaleValue.y = rect->sizeDelta.y / scaleFactor;
    transform().SetLocalScale(scaleValue);
}

}  // namespace game
