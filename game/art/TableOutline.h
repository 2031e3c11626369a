#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace game {

// The wall line of one table quarter in world units, as the arena builds it: points of the
// upper-left quarter (x <= 0) from the goal end down to the centre line (y = 0), and the
// height of the goal line that closes the table at both ends.
struct TableOutline {
    std::vector<engine::Vector2> quarter;
    float goalLineY = 8.0f;
};

}  // namespace game
