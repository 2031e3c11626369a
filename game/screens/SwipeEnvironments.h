#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "game/match/VexoControls.h"

namespace game {

// A snapping carousel over the children of its object, driven by a horizontal scrollbar: let
// go, the bar eases to the nearest slot; the child in that slot grows, the others shrink.
class SwipeEnvironments : public engine::Component {
public:
    engine::ObjectRef scrollBarHorizontal;
    float scroll_pos = 0.0f;
    std::vector<float> pos;
    VexoControls controls;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
