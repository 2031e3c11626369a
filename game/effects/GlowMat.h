#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

// Drives a glowing material on its image: the image gets a copy of the template, so the scene's
// other users of the template keep their look.
class GlowMat : public engine::Component {
public:
    engine::Material material;
    float intensity = 1.0f;
    engine::Color color = engine::Color::white();
    engine::Material glowMat;

    void Start() override;
    void Update() override;
};

}  // namespace game
