#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Stretches its sprite mask over its parent's interface rectangle, every frame.
class ResizeSpriteMask : public engine::Component {
public:
    engine::Ref<engine::SpriteMask> spriteMask;
    engine::Ref<engine::RectTransform> parentRectTransform;

    void Awake() override;
    void Update() override;
};

}  // namespace game
