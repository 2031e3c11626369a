#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

class PostProcessLayer;

// The rating panel: the glow of post-processing is on while it is shown.
class RateUs : public engine::Component {
public:
    engine::Ref<PostProcessLayer> postProcessLayer;  // its own object's when unset

    RateUs();
    void OnEnable() override;
    void OnDisable() override;
    // Bound to the panel's close button.
    void Hide();
};

}  // namespace game
