/*
 * Checks the goalkeepers that patrol before the opponent's goal, and the zones that hand a stalled
 * puck to the other side. The typed fixture runs the same tests on both keeper classes, while the
 * shift test is for the level keeper alone. Each scene is built on a virtual clock, the game mode
 * is written into the shared GameValues, and only then does Advance let the components start.
 * Keeping that order matters, because whether a goalkeeper is shown and how fast it moves follow
 * from those values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "game/match/GoalKeeperMeovement.h"
#include "game/match/LevelGoalKeeperMovement.h"
#include "game/match/PuckDetection.h"
#include "game/match/PuckScript.h"
#include "game/state/GameValues.h"
#include "tests/game/match/ScoreClockTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::Advance;
using testing::kFrame;
using testing::TempPrefs;

constexpr float kPatrolY = 6.0f;

// An end counts as reached within the tolerance (0.1), so the turn comes up to one step before.
void ExpectTurnsAtBothEnds(float lowest, float highest, float step) {
    // With a step of 2/60 the highest x must lie above 2 - 0.1 - 0.033 = 1.867 and not beyond 2;
    // the lowest mirrors this. Overshooting an end fails as much as turning too early.
    EXPECT_LE(highest, 2.0f);
    EXPECT_GT(highest, 2.0f - 0.1f - step);
    EXPECT_GE(lowest, -2.0f);
    EXPECT_LT(lowest, -2.0f + 0.1f + step);
}

// A goalkeeper in front of the opponent's goal patrolling between (-2, 6) and (2, 6), beside
// the opponent's paddle.
template <class Keeper>
class GoalKeeperTest : public ::testing::Test {
protected:
    void SetUp() override { Build(); }
    void TearDown() override { engine::Runtime::Reset(); }

    void Build() {
        // Resetting here, and not only in TearDown, lets a test call Build again for each of its
        // cases and start from an empty scene.
        engine::Runtime::Reset();
        engine::Runtime::UseVirtualClock();
        GameValues.pause = false;
        GameObject* holder = GameObject::Create("GoalKeeperBoundary");
        GameObject* left = holder->CreateChild("Left");
        left->transform().SetPosition({-2.0f, kPatrolY, 0.0f});
        GameObject* right = holder->CreateChild("Right");
        right->transform().SetPosition({2.0f, kPatrolY, 0.0f});
        body = GameObject::Create("GoalKeeper");
        body->transform().SetPosition({0.0f, kPatrolY, 0.0f});
        keeperCollider = body->AddComponent<engine::BoxCollider2D>();
        keeperCollider->SetSize({1.5f, 0.4f});
        GameObject* paddle = GameObject::Create("PlayerBlue");
        paddle->transform().SetPosition({0.0f, 4.0f, 0.0f});
        paddle->AddComponent<engine::Rigidbody2D>()->SetBodyType(
            engine::RigidbodyType2D::Kinematic);
        paddleCollider = paddle->AddComponent<engine::CircleCollider2D>();
        keeper = GameObject::Create("GoalKeeperHolder")->template AddComponent<Keeper>();
        // The fields are filled in before the first Advance, so they are set by the time the
        // keeper starts. The paddle is not among them, although the patrol test expects its
        // collisions with the goalkeeper to be ignored.
        keeper->goalKeeperBoundaryHolder = holder;
        keeper->goalKeeper = body;
    }
    // Call this after Build and before the first Advance, which is when the keeper reads the mode
    // and draws its speed.
    void PlayLevel(int index) {
        GameValues.gameMode = 0;
        GameValues.isLevelGame = true;
        GameValues.currentLevelIndex = index;
    }
    void PlayCupRound(bool worldCup, int matchId) {
        GameValues.gameMode = 1;
        GameValues.isLevelGame = false;
        GameValues.leagueId = worldCup ? 4 : 1;
        GameValues.leagueName = worldCup ? "World Cup" : "Asian Cup";
        GameValues.cupInfos.assign(5, CupInfo{});
        // The match id goes into the entry that leagueId selects, so the id, the cup's name and
        // this entry have to agree.
        GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)].matchId = matchId;
    }
    Vector3 At() const { return body->transform().position(); }

    GameObject* body = nullptr;
    engine::BoxCollider2D* keeperCollider = nullptr;
    engine::CircleCollider2D* paddleCollider = nullptr;
    Keeper* keeper = nullptr;
};

using KeeperKinds = ::testing::Types<GoalKeeperMeovement, LevelGoalKeeperMovement>;
// Each TYPED_TEST below runs once per keeper class. The fixture is a template, so its members are
// dependent names and the tests must reach them through this->.
TYPED_TEST_SUITE(GoalKeeperTest, KeeperKinds);

TYPED_TEST(GoalKeeperTest, LevelsFromIndexFiveHaveAGoalkeeperWhoseSpeedGrowsWithTheLevel) {
    struct Case {
        int index;
        bool shown;
        float low, high;
    };
    // The rows sit on both sides of each change: 4 and 5 for having a goalkeeper at all, 50 and
    // 51, then 100 and 101, for the next speed range.
    const Case cases[] = {{4, false, 0, 0},       {5, true, 0.5f, 1.5f},   {50, true, 0.5f, 1.5f},
                          {51, true, 1.0f, 2.0f}, {100, true, 1.0f, 2.0f}, {101, true, 1.5f, 2.5f},
                          {254, true, 1.5f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        float lowest = 10.0f;
        float highest = 0.0f;
        for (uint32_t seed = 0; seed < 16; ++seed) {
            this->Build();
            this->PlayLevel(c.index);
            // Seeded before the first Advance, where the speed is drawn, so the sixteen draws are
            // the same on every run.
            engine::Random::InitState(seed);
            Advance(kFrame);
            ASSERT_EQ(this->body->activeSelf(), c.shown);
            if (!c.shown) continue;
            EXPECT_GE(this->keeper->movementSpeed, c.low);
            EXPECT_LE(this->keeper->movementSpeed, c.high);
            lowest = std::min(lowest, this->keeper->movementSpeed);
            highest = std::max(highest, this->keeper->movementSpeed);
        }
        // Each range is 1.0 wide, and the sixteen draws must come within 0.3 of both ends. For
        // index 5 that means one below 0.8 and one above 1.2, which a fixed speed or a narrower
        // range would fail.
        if (c.shown) {
            EXPECT_LT(lowest, c.low + 0.3f) << "drawn over the whole range";
            EXPECT_GT(highest, c.high - 0.3f) << "drawn over the whole range";
        }
    }

    for (const int mode : {0, 1}) {  // free play at a high index; a cup match before its final
        this->Build();
        this->PlayLevel(120);
        // The level index stays at 120, which would give a goalkeeper in a level game, so only the
        // cleared flag can keep it hidden.
        GameValues.isLevelGame = false;
        if (mode == 1) this->PlayCupRound(false, 2);
        Advance(0.5);
        EXPECT_FALSE(this->body->activeSelf()) << "mode " << mode;
        // 0.1 lies below every range above, so no speed was drawn for a hidden goalkeeper.
        EXPECT_FLOAT_EQ(this->keeper->movementSpeed, 0.1f);
    }
}

TYPED_TEST(GoalKeeperTest, PatrolsBetweenTheTwoPointsAtItsSpeedAndKeepsGoingWhilePaused) {
    this->PlayLevel(30);
    Advance(kFrame);
    EXPECT_EQ(this->keeper->leftPos, Vector3(-2.0f, kPatrolY, 0.0f));
    EXPECT_EQ(this->keeper->rightPos, Vector3(2.0f, kPatrolY, 0.0f));
    // Set after the first frame, because the start draws a random speed that would replace it.
    this->keeper->movementSpeed = 2.0f;
    const float startX = this->At().x;
    Advance(0.5);
    // It sets out to the right: 2 units per second for 0.5 s is 1 unit, still short of the end at
    // x = 2.
    EXPECT_NEAR(this->At().x, startX + 1.0f, 0.05f);

    float highest = this->At().x;
    float lowest = highest;
    GameValues.pause = true;  // the pause menu does not stop a goalkeeper
    // 300 frames of 1/60 s at speed 2 cover 10 units. From x = 1 it takes 1 unit to the right end
    // and 4 more to the left one, so both turns are seen.
    for (int frame = 0; frame < 300; ++frame) {
        Advance(kFrame);
        highest = std::max(highest, this->At().x);
        lowest = std::min(lowest, this->At().x);
        EXPECT_FLOAT_EQ(this->At().y, kPatrolY);
    }
    ExpectTurnsAtBothEnds(lowest, highest, 2.0f / 60.0f);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*this->paddleCollider, *this->keeperCollider))
        << "the opponent's paddle passes through its own goalkeeper";
}

TYPED_TEST(GoalKeeperTest, ACupFinalShowsTheGoalkeeperAtTheFirstUnpausedFrameAndStepsTwice) {
    struct Case {
        bool worldCup;
        int matchId;
        bool shown;
    };
    // Match 5 is the final of a continental cup but not of the world cup, whose final is match 6,
    // so the cup's name has to be taken into account.
    for (const Case c :
         {Case{false, 4, false}, Case{false, 5, true}, Case{true, 5, false}, Case{true, 6, true}}) {
        SCOPED_TRACE(std::to_string(c.worldCup) + " " + std::to_string(c.matchId));
        this->Build();
        this->PlayCupRound(c.worldCup, c.matchId);
        GameValues.pause = true;
        Advance(0.5);
        EXPECT_FALSE(this->body->activeSelf()) << "hidden until the countdown ends";
        // Set while still paused: the speed must survive the moment the goalkeeper appears.
        this->keeper->movementSpeed = 1.0f;
        GameValues.pause = false;
        Advance(0.25);
        EXPECT_EQ(this->body->activeSelf(), c.shown);
        // At speed 1, 0.25 s would cover 0.25 units; two steps a frame make it 0.5. A goalkeeper
        // that is not shown does not move.
        EXPECT_NEAR(this->At().x, c.shown ? 0.5f : 0.0f, 0.02f);
    }
}

class LevelGoalKeeperShiftTest : public GoalKeeperTest<LevelGoalKeeperMovement> {};

TEST_F(LevelGoalKeeperShiftTest, AShiftedGoalkeeperPatrolsHigherBetweenTheSameXWhateverTheOrder) {
    for (const bool beforeStart : {false, true}) {
        SCOPED_TRACE(beforeStart ? "shifted before its start" : "shifted after its start");
        Build();
        PlayLevel(20);
        // At this point the two ends have not been read from the scene yet, so the shift has to be
        // kept and still count once they are.
        if (beforeStart) keeper->ModifyLeftRightPosY(0.5f);
        Advance(kFrame);
        if (!beforeStart) keeper->ModifyLeftRightPosY(0.5f);
        EXPECT_EQ(keeper->leftPos, Vector3(-2.0f, kPatrolY + 0.5f, 0.0f));
        EXPECT_EQ(keeper->rightPos, Vector3(2.0f, kPatrolY + 0.5f, 0.0f));
        keeper->movementSpeed = 2.0f;
        float highest = At().x;
        float lowest = highest;
        for (int frame = 0; frame < 300; ++frame) {
            Advance(kFrame);
            highest = std::max(highest, At().x);
            lowest = std::min(lowest, At().x);
            // Checked from the first frame on, so the goalkeeper must take the new height at once
            // and not climb to it gradually.
            ASSERT_FLOAT_EQ(At().y, kPatrolY + 0.5f) << frame;
        }
        ExpectTurnsAtBothEnds(lowest, highest, 2.0f / 60.0f);
    }
}

// A stall zone over (-1.5..1.5, y0-1.5..y0+1.5) and a puck at rest inside it.
class StallZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Runtime::UseVirtualClock();
        GameValues.isGameLoading = true;  // keeps the puck's own hand-over timers out of it
        GameValues.pause = false;
        GameValues.vibrate = true;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // zoneY is the middle of the zone. The puck sits 0.5 to the side of it, so a serve to x = 0
    // shows as a change in x too.
    void Build(float zoneY) {
        GameObject* zone = GameObject::Create("StallZone");
        zone->transform().SetPosition({0.0f, zoneY, 0.0f});
        auto* area = zone->AddComponent<engine::BoxCollider2D>();
        area->SetSize({3.0f, 3.0f});
        // A trigger reports what overlaps it without pushing it, so the puck can rest inside.
        area->SetIsTrigger(true);
        detection = zone->AddComponent<PuckDetection>();
        GameObject* playerServe = GameObject::Create("PuckIniPlayerPos");
        playerServe->transform().SetPosition({0.0f, -3.0f, 0.0f});
        GameObject* aiServe = GameObject::Create("PuckIniAiPos");
        aiServe->transform().SetPosition({0.0f, 3.0f, 0.0f});
        GameObject* puck = GameObject::Create("Puck");
        puck->transform().SetPosition({0.5f, zoneY, 0.0f});
        puckBody = puck->AddComponent<engine::Rigidbody2D>();
        // Without this the puck would fall out of the zone instead of resting in it.
        puckBody->SetGravityScale(0.0f);
        puck->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
        puckScript = puck->AddComponent<PuckScript>();
        // A value other than -1, so the test can see the serve clear it.
        puckScript->teleportID = 1;
        detection->puckRb = puckBody;
        detection->puckINIPlayerPos = playerServe;
        detection->puckINIAiPos = aiServe;
    }

    TempPrefs prefs;
    PuckDetection* detection = nullptr;
    engine::Rigidbody2D* puckBody = nullptr;
    PuckScript* puckScript = nullptr;
};

TEST_F(StallZoneTest, APuckResting5SecondsInAZoneIsServedToTheOtherSide) {
    struct Case {
        float zoneY;
        float servedY;
    };
    for (const Case c : {Case{-2.0f, 3.0f}, Case{2.0f, -3.0f}}) {
        SCOPED_TRACE(c.zoneY);
        // Both cases run in one test, so the fixture is taken down and set up by hand to give the
        // second a fresh runtime and clock.
        TearDown();
        SetUp();
        Build(c.zoneY);
        // The counter is not reset here, so the tests compare it with its value before the wait.
        const int vibrations = engine::Device::vibrationCount();
        Advance(4.9);
        EXPECT_FLOAT_EQ(puckBody->position().y, c.zoneY) << "not yet a foul";
        EXPECT_EQ(puckScript->teleportID, 1);
        // The two waits add up to 5.1 s, so the serve must fall between 4.9 s and there.
        Advance(0.2);
        EXPECT_EQ(puckBody->position(), engine::Vector2(0.0f, c.servedY));
        EXPECT_EQ(puckBody->velocity(), engine::Vector2(0.0f, 0.0f));
        EXPECT_EQ(puckScript->teleportID, -1);
        EXPECT_EQ(engine::Device::vibrationCount(), vibrations + 1);
        // The count restarts with the serve; without that it would stand at about 5.1.
        EXPECT_LT(detection->collisionTime, 0.2f);
    }
}

TEST_F(StallZoneTest, LeavingTheZoneForOneStepRestartsTheCountAndVibrationFollowsTheSetting) {
    GameValues.vibrate = false;
    Build(-2.0f);
    const int vibrations = engine::Device::vibrationCount();
    Advance(3.0);
    // The zone spans y from -3.5 to -0.5, and a puck of radius 0.4 at -6 is well clear of it.
    puckBody->SetPosition({0.5f, -6.0f});  // out of the zone for one physics step
    engine::Runtime::Step(1.0 / 120.0);
    EXPECT_EQ(detection->collisionTime, 0.0f);
    puckBody->SetPosition({0.5f, -2.0f});
    Advance(4.5);
    EXPECT_FLOAT_EQ(puckBody->position().y, -2.0f) << "7.5 s in the zone, but not in one stay";
    // The second stay now lasts 5.25 s, past the limit, so the puck is served, this time without a
    // vibration.
    Advance(0.75);
    EXPECT_FLOAT_EQ(puckBody->position().y, 3.0f);
    EXPECT_EQ(engine::Device::vibrationCount(), vibrations);
}

}  // namespace
}  // namespace game
