#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector3.h"

namespace game {

// Dresses the match in the chosen environment: background, foreground and, for environments
// with animated glow, the grid, field-lines and middle layers, which drift gently.
class EnvironmentManager : public engine::Component {
public:
    engine::ObjectRef foreground;
    engine::ObjectRef background;
    // The generated art gives every environment a top layer, so all of them animate.
    std::vector<int> glowAnimatedBGIDs{0, 1, 2, 3, 4, 5};
    float driftAmplitude = 0.25f;  // world units
    float driftPeriod = 16.0f;     // seconds for one sway

    void Awake() override;
    void Update() override;
    // Starts reading the chosen environment's pictures behind the rest of the scene's build;
    // Awake then only takes them.
    void Prefetch() const;

    bool IsGlowAnimated(int environment) const;

private:
    struct Drift {
        engine::ObjectRef layer;
        engine::Vector3 rest;
        float direction = 1.0f;
    };
    std::vector<Drift> drifting_;
};

}  // namespace game
