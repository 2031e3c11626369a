/*
 * Sets the height of a RectTransform from the camera's aspect, once at start and again on each
 * screen resize while enabled.
 */
#include "game/arena/BackgroundFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BackgroundFitter::OnEnable() {
    engine::Screen::resized().Subscribe(this, [this](int, int) {
        // Before Start the scene's height is unknown, and fitting would set 0.
        if (started_) Fit();
    });
}

void BackgroundFitter::OnDisable() {
    engine::Screen::resized().UnsubscribeOwner(this);
}

void BackgroundFitter::Start() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        sceneHeight_ = rect->rect().height;
    started_ = true;
    Fit();
}

void BackgroundFitter::Fit() {
    engine::Camera* camera = engine::Camera::main();
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (camera == nullptr || rect == nullptr) return;
    const float aspect = camera->aspect();
    // At aspect 0.45 a width of 1080 gives a height of 2400; from 0.5 upwards the scene's height
    // is restored.
    const bool stretch = aspect < 0.5f && aspect > 0.0f;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                    stretch ? rect->rect().width / aspect : sceneHeight_);
}

}  // namespace game
