/*
 * Walks the children once at the end of the frame, colouring each image and then resizing its
 * label where there is one.
 */
#include "game/screens/FitVLGButtonTexts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/SpriteShape.h"

namespace game {

void FitVLGButtonTexts::OnEnable() {
    StartCoroutine(Fit());
}

engine::Routine FitVLGButtonTexts::Fit() {
    co_await engine::WaitForEndOfFrame();
    const int count = transform().childCount();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        auto* image = child.GetComponent<engine::Image>();
        // The colours repeat by child index, so the sixth child takes the first again; children
        // without an image use up a turn too.
        if (image != nullptr) image->color = colors[static_cast<size_t>(i) % colors.size()];
        float aspect = 0.0f;
        if (!SpriteWidthOverHeight(image, aspect) || child.transform().childCount() == 0) continue;
        const float size = engine::RectTransform::Of(child).sizeDelta.y;
        engine::RectTransform::Of(child.transform().GetChild(0)->gameObject()).sizeDelta = {
            // The height comes to a third of the button's: size 90 and aspect 2 give a label of 90
            // by 30.
            0.5f * size * aspect, size - size / 1.5f};
    }
}

}  // namespace game
