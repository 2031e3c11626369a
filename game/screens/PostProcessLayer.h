#pragma once

#include "engine/core/Component.h"

namespace game {

// The camera's post-processing, seen as a component that can be switched on and off: the
// engine's bloom runs exactly while this is enabled.
class PostProcessLayer : public engine::Component {
public:
    PostProcessLayer() { SetEnabled(false); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
