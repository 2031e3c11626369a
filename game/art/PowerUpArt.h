#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace game {

// A round neon sign per power-up kind (0 none/random, 1 freeze ... 16 fire): a glass disc
// in a coloured ring with one bold glyph.
class PowerUpArt {
public:
    static std::shared_ptr<engine::Sprite> Make(int kind);
};

}  // namespace game
