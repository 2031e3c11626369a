#pragma once

#include "game/effects/ColorCycle.h"

namespace game {

// Tints its object's picture (an interface image, else a sprite) through the rainbow.
class AutoImageGlowCycle : public ColorCycle {
protected:
    void ApplyColor(engine::Color color) override;
};

}  // namespace game
