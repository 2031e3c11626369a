#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector3.h"

namespace game {

// A goalkeeper patrolling in front of a goal between the two children of its boundary holder:
// from the sixth level on (faster in later levels) and in the final of a cup.
// "Meovement" is the game's own spelling of the name.
class GoalKeeperMeovement : public engine::Component {
public:
    engine::Vector3 leftPos;
    engine::Vector3 rightPos;
    engine::Vector3 currentTargetDestination;
    float movementSpeed = 0.1f;
    float distanceTolerance = 0.1f;
    engine::ObjectRef goalKeeperBoundaryHolder;
    engine::ObjectRef goalKeeper;

    void Start() override;
    void Update() override;

    // In a cup final: show the goalkeeper and make one patrol step (never while paused).
    void ActivateGoalKeeper();
    // One patrol step; it goes on while the match is paused.
    void ActivateGoalKeeperInLevel();

    // The patrol speed drawn for a level from the sixth on (index above 4).
    static float DrawLevelSpeed(int levelIndex);
    // Whether the current cup's next match is its final.
    static bool IsCupFinal();

protected:
    // Raises the patrol; a shift made before Start is kept when Start reads the points.
    void ShiftPatrolY(float yOffset);

private:
    void ReadPatrolPoints();
    void IgnoreOpponentPaddle();

    bool patrolRead_ = false;
    float pendingYOffset_ = 0.0f;
};

}  // namespace game
