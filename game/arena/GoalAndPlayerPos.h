#pragma once

#include "engine/storage/JsonUtility.h"

namespace game {

// Heights of one slot's goal and paddle.
struct GoalAndPlayerPos {
    float goalPos = 0.0f;
    float playerPos = 0.0f;

    bool operator==(const GoalAndPlayerPos&) const = default;
};

NEON_JSON_RECORD(GoalAndPlayerPos, goalPos, playerPos);

}  // namespace game
