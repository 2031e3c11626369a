#pragma once

namespace game {

// A goalkeeper whose patrol the arena generator shifts when it moves a level's goal
// (`LevelGoalKeeperMovement`).
class GoalPatrol {
public:
    virtual ~GoalPatrol() = default;
    // Adds yOffset to the y of both patrol points and moves the goalkeeper by (0, yOffset, 0).
    virtual void ModifyLeftRightPosY(float yOffset) = 0;

protected:
    GoalPatrol() = default;
    GoalPatrol(const GoalPatrol&) = default;
    GoalPatrol& operator=(const GoalPatrol&) = default;
};

}  // namespace game
