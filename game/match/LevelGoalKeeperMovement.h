#pragma once

#include "game/arena/GoalPatrol.h"
#include "game/match/GoalKeeperMeovement.h"

namespace game {

// A goalkeeper patrolling in front of a goal that the arena generator may shift vertically
// when it moves the goal of a level arena.
class LevelGoalKeeperMovement : public GoalKeeperMeovement, public GoalPatrol {
public:
    // Adds yOffset to the y of both patrol points and moves the goalkeeper by (0, yOffset, 0).
    void ModifyLeftRightPosY(float yOffset) override;
};

}  // namespace game
