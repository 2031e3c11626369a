/*
 * Moves a goalkeeper back and forth between two patrol points and decides when it appears. Start
 * hides it, reads the points, shows it in the later levels and aims it at the right point; Update
 * then steps it while it is active and brings it out in a cup final. Each step heads for
 * currentTargetDestination and swaps the target on arrival. ShiftPatrolY may come before or after
 * Start, and patrolRead_ tells the two cases apart.
 */
#include "game/match/GoalKeeperMeovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/state/GameValues.h"

namespace game {

namespace {

constexpr const char* kOpponentPaddle = "PlayerBlue";
constexpr const char* kWorldCup = "World Cup";
// Two patrol targets closer than this (squared) are the same point.
constexpr float kSamePointSqr = 1e-10f;
// Goalkeepers guard the goals from this level index on.
constexpr int kFirstGuardedLevelIndex = 5;

float SqrDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void GoalKeeperMeovement::Start() {
    engine::GameObject* keeper = goalKeeper.get();
    if (keeper == nullptr) engine::Log::Warning("GoalKeeperMeovement: no goalkeeper object");
    if (keeper != nullptr) keeper->SetActive(false);
    ReadPatrolPoints();

    const int level = GameValues.currentLevelIndex;
    // Index 4 leaves the keeper hidden and index 5 is the first to show it. The drawn speed
    // replaces movementSpeed, which the other modes keep as it was set.
    if (GameValues.gameMode == 0 && GameValues.isLevelGame && level >= kFirstGuardedLevelIndex) {
        if (keeper != nullptr) keeper->SetActive(true);
        movementSpeed = DrawLevelSpeed(level);
    }

    currentTargetDestination = rightPos;
    IgnoreOpponentPaddle();
}

void GoalKeeperMeovement::Update() {
    ActivateGoalKeeper();
    engine::GameObject* keeper = goalKeeper.get();
    if (keeper != nullptr && keeper->activeSelf()) ActivateGoalKeeperInLevel();
}

float GoalKeeperMeovement::DrawLevelSpeed(int levelIndex) {
    // The ranges overlap: index 50 draws from 0.5 to 1.5 and index 51 from 1.0 to 2.0, so a later
    // keeper can still be the slower one.
    if (levelIndex <= 50) return engine::Random::Range(0.5f, 1.5f);
    if (levelIndex <= 100) return engine::Random::Range(1.0f, 2.0f);
    return engine::Random::Range(1.5f, 2.5f);
}

bool GoalKeeperMeovement::IsCupFinal() {
    const auto& cups = GameValues.cupInfos;
    const int league = GameValues.leagueId;
    if (league < 0 || league >= static_cast<int>(cups.size())) return false;
    const size_t rounds = GameValues.leagueName == kWorldCup ? GameValues::wcMatches.size()
                                                             : GameValues::matches.size();
    // matchId counts from zero: with 4 rounds, matchId 3 gives 3 + 1 == 4 and is the final.
    return cups[static_cast<size_t>(league)].matchId + 1 == static_cast<int>(rounds);
}

void GoalKeeperMeovement::ActivateGoalKeeper() {
    if (GameValues.pause || GameValues.gameMode != 1) return;
    if (!IsCupFinal()) return;
    engine::GameObject* keeper = goalKeeper.get();
    if (keeper == nullptr) return;
    keeper->SetActive(true);
    ActivateGoalKeeperInLevel();
}

void GoalKeeperMeovement::ActivateGoalKeeperInLevel() {
    engine::GameObject* keeper = goalKeeper.get();
    if (keeper == nullptr) return;
    engine::Transform& t = keeper->transform();
    const engine::Vector3 from = t.position();
    const engine::Vector3 to = currentTargetDestination;
    const float maxStep = movementSpeed * engine::Time::deltaTime();
    const engine::Vector3 delta = to - from;
    const float distance = delta.magnitude();
    // Within one step the keeper lands exactly on the target, so it can't overshoot; this also
    // keeps a zero distance out of the division. At speed 1.5 and a 0.02 s frame the step is 0.03.
    const engine::Vector3 reached =
        (distance <= maxStep || distance == 0.0f) ? to : from + delta / distance * maxStep;
    t.SetPosition(reached);

    const float dx = reached.x - to.x;
    const float dy = reached.y - to.y;
    if (dx * dx + dy * dy <= distanceTolerance * distanceTolerance) {
        // Compared by squared distance instead of exact equality, which tolerates rounding; a
        // target that isn't the left end counts as the right one and sends the keeper left.
        currentTargetDestination = SqrDistance(to, leftPos) < kSamePointSqr ? rightPos : leftPos;
    }
}

void GoalKeeperMeovement::ShiftPatrolY(float yOffset) {
    if (engine::GameObject* keeper = goalKeeper.get()) {
        keeper->transform().Translate(engine::Vector3(0.0f, yOffset, 0.0f));
    }
    // Before the points are read, shifts add up: 0.5 and then 0.25 leave 0.75 for
    // ReadPatrolPoints, while the keeper itself has already moved.
    if (!patrolRead_) {
        pendingYOffset_ += yOffset;
        return;
    }
    leftPos.y += yOffset;
    rightPos.y += yOffset;
    // The target is one of the two ends, so it rises with them.
    currentTargetDestination.y += yOffset;
}

void GoalKeeperMeovement::ReadPatrolPoints() {
    engine::GameObject* holder = goalKeeperBoundaryHolder.get();
    if (holder == nullptr || holder->transform().childCount() < 2) {
        engine::Log::Warning("GoalKeeperMeovement: the boundary holder needs two patrol points");
    } else {
        leftPos = holder->transform().GetChild(0)->position();
        rightPos = holder->transform().GetChild(1)->position();
    }
    // Applied even when the holder gave no points. Clearing the sum and setting the flag make
    // later shifts go straight to the points.
    leftPos.y += pendingYOffset_;
    rightPos.y += pendingYOffset_;
    pendingYOffset_ = 0.0f;
    patrolRead_ = true;
}

void GoalKeeperMeovement::IgnoreOpponentPaddle() {
    engine::GameObject* paddle = engine::GameObject::Find(kOpponentPaddle);
    engine::GameObject* keeper = goalKeeper.get();
    engine::Collider2D* paddleCollider =
        paddle != nullptr ? paddle->GetComponent<engine::Collider2D>() : nullptr;
    engine::Collider2D* keeperCollider =
        keeper != nullptr ? keeper->GetComponent<engine::Collider2D>() : nullptr;
    if (paddleCollider == nullptr || keeperCollider == nullptr) {
        engine::Log::Warning("GoalKeeperMeovement: no collider pair to keep the opponent's ",
                             "paddle and the goalkeeper apart");
        return;
    }
    engine::Physics2D::IgnoreCollision(*paddleCollider, *keeperCollider, true);
}

}  // namespace game
