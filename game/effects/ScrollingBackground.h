#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class RawImage;
}

namespace game {

// Slides the texture of a background image inside its rectangle, keeping the visible size.
class ScrollingBackground : public engine::Component {
public:
    engine::Ref<engine::RawImage> _scrollBackgroundImage;  // its own image when unset
    float _x = 0.0f;
    float _y = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
