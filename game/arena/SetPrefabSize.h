#pragma once

#include "engine/core/Component.h"

namespace game {

// Sizes an obstacle (or a part of it, such as a particle emitter) to the pixel density of the
// environment's background, each time it is enabled.
class SetPrefabSize : public engine::Component {
public:
    void OnEnable() override;
    void SetSize();

private:
    // Kept so that enabling again re-reads the densities without growing the object again.
    float appliedFactor_ = 1.0f;
};

}  // namespace game
