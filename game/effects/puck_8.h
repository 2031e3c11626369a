#pragma once

#include "engine/core/Vector3.h"
#include "game/effects/PuckVariant.h"

namespace game {

// A beating heart: in the match the real puck itself swells and shrinks; drag drawn from 1 to 2.
class puck_8 : public PuckVariant {
public:
    engine::ObjectRef Sprite;      // the menu preview's picture: this object when unset
    float zoomScaleFactor = 1.5f;  // per cent
    float zoomDuration = 2.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Zoom(engine::GameObject& target);
    engine::ObjectRef zoomed_;
    engine::Vector3 rest_ = engine::Vector3::one();
};

}  // namespace game
