#pragma once

#include "game/effects/ColorCycle.h"

namespace game {

// Walks the halo colour of its object's sprite glow through the rainbow.
class AutoRGBGlowCycle : public ColorCycle {
protected:
    void ApplyColor(engine::Color color) override;
};

}  // namespace game
