#pragma once

#include "engine/core/Component.h"

namespace game {

// Shows the glow colour of its object's SpriteGlow on its interface image: interface images
// draw no halo of their own, so their picture is the halo and takes its colour.
class GlowImage : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace game
