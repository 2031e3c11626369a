#pragma once

#include "engine/core/ObjectRef.h"

namespace game {

// One slot the arena generator places from the layout: a paddle, its goal and goal post.
struct PlayerAndGoalPositions {
    engine::ObjectRef playerPosition;
    engine::ObjectRef goalPosition;
    engine::ObjectRef goalPostPosition;  // may be empty
};

}  // namespace game
