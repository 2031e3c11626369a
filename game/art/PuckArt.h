#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace game {

// The fifteen pucks, one look per variant: spinners, rings, a ghost, a face, a magnet, polygon
// pucks (10 hexagon, 11 triangle, 12 diamond, 14 octagon), a bomb and a flash-bang.
class PuckArt {
public:
    static std::shared_ptr<engine::Sprite> Make(int variant);
};

}  // namespace game
