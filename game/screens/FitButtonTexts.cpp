/*
 * Waits for the end of the frame on each activation, then sizes the first child from the button's
 * laid-out height and its sprite's proportion. Without a usable proportion or a child, nothing is
 * resized.
 */
#include "game/screens/FitButtonTexts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/SpriteShape.h"

namespace game {

void FitButtonTexts::OnEnable() {
    StartCoroutine(Fit());
}

void FitButtonTexts::LabelSize(float buttonHeight, float spriteAspect, float& width,
                               float& height) {
    // The second 0.9 applies to the width already reduced, so the label is 0.81 of the button's
    // height: height 100 and aspect 2 give 180 by 81. The aspect must not be zero.
    width = 0.9f * buttonHeight * spriteAspect;
    height = 0.9f * (width / spriteAspect);
}

engine::Routine FitButtonTexts::Fit() {
    co_await engine::WaitForEndOfFrame();
    float aspect = 0.0f;
    if (!SpriteWidthOverHeight(gameObject().GetComponent<engine::Image>(), aspect)) co_return;
    if (transform().childCount() == 0) {
        engine::Log::Warning("FitButtonTexts '", gameObject().name(), "': no label to fit");
        co_return;
    }
    float width = 0.0f;
    float height = 0.0f;
    LabelSize(engine::RectTransform::Of(gameObject()).rect().height, aspect, width, height);
    engine::RectTransform::Of(transform().GetChild(0)->gameObject()).sizeDelta = {width, height};
}

}  // namespace game
