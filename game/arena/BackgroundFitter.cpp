#include "game/arena/BackgroundFitter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BackgroundFitter::Start() {
    engine::Camera* camera = engine::Camera::main();
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (camera == nullptr || rect == nullptr) return;
    const float aspect = camera->aspect();
    if (!(aspect < 0.5f) || !(aspect > 0.0f)) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                    rect->rect().width / aspect);
}

}  // namespace game
