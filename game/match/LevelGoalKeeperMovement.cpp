/*
 * Opens the base class's protected patrol shift to callers of GoalPatrol.
 */
#include "game/match/LevelGoalKeeperMovement.h"

namespace game {

void LevelGoalKeeperMovement::ModifyLeftRightPosY(float yOffset) {
    ShiftPatrolY(yOffset);
}

}  // namespace game
