/*
 * Checks the puck's rules by placing its body at chosen spots, running an exact number of steps
 * and reading the outcome. Most tests use the full match of the fixture and freeze the blue
 * paddle, so that the AI cannot disturb the puck. They cover the hand-over of a lingering puck,
 * goals and their celebration, speed limits, pausing, the return from outside the table and bar
 * effects. The last group builds a bare puck instead, because there the settings read at creation
 * are what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PuckPaddleFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::matchtest {
namespace {

// Adds ways to put the puck somewhere and to set up walls. It creates no state of its own beyond
// the scene of the fixture.
class PuckTest : public MatchScene {
protected:
    // Moves the body directly and replaces its velocity, so with the default the puck rests at the
    // spot. The counters of the puck script are not touched here; they react in the steps that
    // follow.
    void PlacePuck(Vector2 at, Vector2 velocity = {}) {
        puckBody->SetPosition(at);
        puckBody->SetVelocity(velocity);
    }
    // A goal trigger that the puck overlaps at once.
    void ShootInto(const std::string& goal) {
        // 7.9 lies within the goal box, which covers 7.8 to 8.8, so no velocity is needed and one
        // fixed step is enough for the trigger. Any name other than AiGoal means the lower goal.
        PlacePuck({0.0f, goal == "AiGoal" ? 7.9f : -7.9f});
        FixedSteps(1);
    }
    // The named object must exist, as the result of Find is used directly.
    Vector2 Spot(const std::string& name) {
        return GameObject::Find(name)->transform().position().xy();
    }
    // Bars and borders get the same tag here, so the name is what sets them apart. The wall is 0.4
    // wide, which puts its faces 0.2 to either side of its centre. The Glow child means that a
    // wall at rest has a child count of 1, the baseline for the effect checks.
    GameObject* AddWall(const std::string& name, Vector2 at, engine::Color glow) {
        GameObject* wall = GameObject::Create(name);
        wall->SetTag("bar");
        wall->transform().SetPosition({at.x, at.y, 0.0f});
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 3.0f});
        GameObject* halo = wall->CreateChild("Glow");
        auto* image = halo->AddComponent<engine::SpriteRenderer>();
        image->sprite = puck->barGlow;
        image->color = glow;
        return wall;
    }
};

TEST_F(PuckTest, LingeringPuckIsHandedOverAfterExactlyMaxWaitingTime) {
    PlayerController::isBlueFreeze = true;  // the AI would chase a puck in its half
    puck->maxWaitingTime = 0.5f;            // 60 steps
    struct Case {
        Vector2 start;
        const char* servedAt;
    };
    // The puck goes to the other side: left lying at y = -2 in the player's half it is served at
    // the AI's spot, and the other way round.
    const Case cases[] = {{{1.0f, -2.0f}, "PuckAiServe"}, {{1.0f, 2.0f}, "PuckPlayerServe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.servedAt);
        PlacePuck({1.0f, 0.0f});  // the centre line clears both counts
        FixedSteps(1);
        // The vibration count runs on across the cases, so each one compares with its own starting
        // value.
        const int vibrations = engine::Device::vibrationCount();

        PlacePuck(c.start);
        // The limit of 0.5 s is 60 steps of 1/120 s. After 59 the puck must still lie exactly
        // where it was put, and the next step must move it.
        FixedSteps(59);
        EXPECT_EQ(puckBody->position(), c.start);
        FixedSteps(1);
        EXPECT_NEAR(Vector2::Distance(puckBody->position(), Spot(c.servedAt)), 0.0f, 1e-4f);
        EXPECT_EQ(puckBody->velocity(), Vector2::zero());
        EXPECT_EQ(engine::Device::vibrationCount(), vibrations + 1);

        // One step in the other half starts the count again from zero.
        PlacePuck(c.start);
        // 40 steps here and 59 later make 99, well over the limit of 60, so the puck can only stay
        // in place if the step in the other half cleared the count.
        FixedSteps(40);
        PlacePuck({c.start.x, -c.start.y});
        FixedSteps(1);
        PlacePuck(c.start);
        FixedSteps(59);
        EXPECT_EQ(puckBody->position(), c.start);
        FixedSteps(1);
        EXPECT_NEAR(Vector2::Distance(puckBody->position(), Spot(c.servedAt)), 0.0f, 1e-4f);
    }
}

TEST_F(PuckTest, ATriggerDuringAGoalScoresNothingAndTheCelebrationRunsOnRealTime) {
    PlayerController::isBlueFreeze = true;
    // A second net over the same spot: both triggers fire in the same physics step.
    GameObject* net = GameObject::Create("SecondNet");
    // Its tag is that of the opposite goal. The box covers y from 7.4 to 8.4 and so overlaps the
    // real AiGoal box, which starts at 7.8; the puck at 7.9 touches both.
    net->SetTag("PlayerGoal");
    net->transform().SetPosition({0.0f, 7.9f, 0.0f});
    auto* box = net->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.0f, 1.0f});
    box->SetIsTrigger(true);
    engine::Time::SetTimeScale(0.25f);  // game time crawls; the serve must not
    auto* collider = puck->gameObject().GetComponent<engine::Collider2D>();
    GameObject* skins = puck->PuckCollection.get();
    // Child 1 is the halo, because the fixture creates it straight after the skin collection.
    GameObject* halo = &puck->transform().GetChild(1)->gameObject();
    ASSERT_TRUE(halo->activeSelf());

    PlacePuck({0.0f, 7.9f}, {0.0f, 3.0f});
    // Allows up to four fixed steps for the trigger. At this time scale each takes about four
    // frames, so the wait is counted in steps.
    const int before = steps->steps;
    while (!PuckScript::WasGoal && steps->steps < before + 4) Frames(1);
    ASSERT_TRUE(PuckScript::WasGoal);
    // The sum is checked because either trigger may be handled first. What matters is that just
    // one of the two counts and that one goal sound plays.
    EXPECT_EQ(score->PlayerScore() + score->AiScore(), 1);
    EXPECT_EQ(PlayedCount("goal"), 1);
    // From here on the expected celebration, effect and serve point follow from whichever side got
    // the goal.
    const bool playerScored = score->PlayerScore() == 1;
    GameObject* celebration =
        GameObject::Find(playerScored ? "ParticleGoalRed" : "ParticleGoalBlue");
    ASSERT_NE(celebration, nullptr);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(skins->activeSelf());  // invisible while the goal is celebrated
    EXPECT_FALSE(halo->activeSelf());
    EXPECT_NE(GameObject::Find(playerScored ? "Goal1" : "Goal4"), nullptr);

    Frames(225);  // 1.875 s of real time
    EXPECT_TRUE(PuckScript::WasGoal);
    EXPECT_EQ(puckBody->velocity(), Vector2::zero());
    EXPECT_EQ(puck->playerSideseconds + puck->aiSideseconds, 0.0f);  // no hand-over from the net
    // The goal state must end within 20 further frames, so at most 245 after the goal was seen, or
    // about 2.04 s of real time. Game time has moved on by only about 0.5 s by then, so a delay
    // counted in game time would still be running.
    int frames = 0;
    while (PuckScript::WasGoal && frames < 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(PuckScript::WasGoal);
    EXPECT_LE(frames, 20);
    // Still one goal after the serve: the second net has not added a point during the celebration
    // or at its end.
    EXPECT_EQ(score->PlayerScore() + score->AiScore(), 1);
    EXPECT_NEAR(Vector2::Distance(puckBody->position(),
                                  Spot(playerScored ? "PuckAiServe" : "PuckPlayerServe")),
                0.0f, 1e-4f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(skins->activeSelf());
    EXPECT_TRUE(halo->activeSelf());
    EXPECT_FALSE(celebration->activeSelf());
    EXPECT_EQ(puck->teleportID, -1);
}

// One row of the goal table: the double-goal flags, the goal hit, the scores before and after, and
// the one effect that must appear.
struct GoalCase {
    const char* name;
    bool redDouble;
    bool blueDouble;
    const char* goal;
    int priorPlayer, priorAi;
    int player, ai;
    const char* effect;
};

// Joins the match scene with the parameter of the row, so each row runs as a test of its own on a
// fresh match.
class PuckGoalTest : public PuckTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(PuckGoalTest, DoubleGoalCountsTwiceAndTheEffectFollowsTheScorersLead) {
    const GoalCase& c = GetParam();
    PlayerController::isBlueFreeze = true;
    PowerUpManager::isPlayerRedDoubleGoal = c.redDouble;
    PowerUpManager::isPlayerBlueDoubleGoal = c.blueDouble;
    score->SetPlayerScore(c.priorPlayer);
    score->SetAiScore(c.priorAi);
    int powerDowns = 0;
    // The event must fire once for the goal whatever the flags are; the row PlayerOne has neither
    // flag set and expects it too.
    PowerUpManager::OnPowerDown().Subscribe(this, [&powerDowns] { ++powerDowns; });

    ShootInto(c.goal);
    EXPECT_EQ(score->PlayerScore(), c.player);
    EXPECT_EQ(score->AiScore(), c.ai);
    EXPECT_EQ(powerDowns, 1);
    // Looks for all six names, so an extra effect fails as well as a missing one. The templates
    // carry the same names, so this relies on Find not returning templates.
    for (int i = 1; i <= 6; ++i) {
        const std::string effect = "Goal" + std::to_string(i);
        EXPECT_EQ(GameObject::Find(effect) != nullptr, effect == c.effect) << effect;
    }
}

// A flag counts only for its own side: in the last row red's flag is set but the opponent scores,
// so 2 becomes 3 and not 4. PlayerDoubleToThree goes from 1 to 3 and shows Goal3, while
// PlayerBehind ends at 1 to 2 and still shows Goal1. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Leads, PuckGoalTest,
    ::testing::Values(GoalCase{"PlayerOne", false, false, "AiGoal", 0, 0, 1, 0, "Goal1"},
                      GoalCase{"PlayerDoubleFromNil", true, false, "AiGoal", 0, 0, 2, 0, "Goal2"},
                      GoalCase{"PlayerDoubleToThree", true, false, "AiGoal", 1, 0, 3, 0, "Goal3"},
                      GoalCase{"PlayerBehind", false, false, "AiGoal", 0, 2, 1, 2, "Goal1"},
                      GoalCase{"OpponentDouble", false, true, "PlayerGoal", 0, 0, 0, 2, "Goal5"},
                      GoalCase{"OtherSidesFlagCountsOnce", true, false, "PlayerGoal", 0, 2, 0, 3,
                               "Goal6"}),
    [](const ::testing::TestParamInfo<GoalCase>& info) { return std::string(info.param.name); });

TEST_F(PuckTest, SpeedUpScalesMotionOnlyAndStopsAtTheCapTimesTheFactor) {
    PlayerController::isBlueFreeze = true;
    // The factor is applied at each fixed step. A resting puck must stay at rest, since zero times
    // 1.1 is still zero.
    puck->speed = 1.1f;
    PlacePuck({0.0f, -4.0f});
    FixedSteps(10);
    EXPECT_EQ(puckBody->velocity(), Vector2::zero());

    PlacePuck({0.0f, -4.0f}, {0.0f, 1.0f});
    // Three steps multiply the speed three times: 1.1 x 1.1 x 1.1 = 1.331.
    FixedSteps(3);
    EXPECT_NEAR(puckBody->velocity().y, 1.331f, 1e-4f);

    // Starts just below the cap: the first step gives 0.95 x 1.1 = 1.045 times MaxSpeed, which is
    // allowed to stand. In later steps the speed is first cut to MaxSpeed and then multiplied, so
    // it settles at 1.1 times MaxSpeed.
    PlacePuck({0.0f, -4.5f}, {0.0f, 0.95f * puck->MaxSpeed});
    FixedSteps(1);
    EXPECT_NEAR(puckBody->velocity().y, 1.1f * 0.95f * puck->MaxSpeed, 1e-3f);
    FixedSteps(2);
    EXPECT_NEAR(puckBody->velocity().y, 1.1f * puck->MaxSpeed, 1e-3f);

    puck->speed = 1.0f;
    // A 3-4-5 triangle: the speed is five times the cap and must come down to it. The ratio of 4
    // to 3 shows that both components shrink together, so the direction is kept.
    PlacePuck({0.0f, -4.5f}, {3.0f * puck->MaxSpeed, 4.0f * puck->MaxSpeed});
    FixedSteps(1);
    EXPECT_NEAR(puckBody->velocity().magnitude(), puck->MaxSpeed, 1e-3f);
    EXPECT_NEAR(puckBody->velocity().y / puckBody->velocity().x, 4.0f / 3.0f, 1e-4f);
}

TEST_F(PuckTest, PausedPuckStandsStillAndTheStartDelayLastsFourSecondsOfGameTime) {
    // Pause and start sound are checked before any frame runs, so the coroutine must do both
    // before its first wait.
    puck->StartCoroutine(puck->GameStartWithDelay());
    EXPECT_TRUE(GameValues.pause);
    EXPECT_EQ(PlayedCount("start"), 1);
    // The puck gets a velocity while paused, and a single frame must be enough to take it away.
    PlacePuck({1.0f, -2.0f}, {2.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(puckBody->velocity(), Vector2::zero());
    EXPECT_EQ(puck->playerSideseconds, 0.0f);  // the hand-over clock waits too

    engine::Time::SetTimeScale(0.5f);
    // At half speed 950 frames are 950 / 240 = 3.96 s, and the 12 frames after them carry the
    // total past 4 s. A delay in real time would have ended after about 480 frames.
    Frames(950);  // 3.96 s of game time
    EXPECT_TRUE(GameValues.pause);
    Frames(12);
    EXPECT_FALSE(GameValues.pause);
}

TEST_F(PuckTest, ASlowPuckGlides) {
    PlayerController::isBlueFreeze = true;
    // A fifth of a pixel per step: snapped to its pixel every step it would never move.
    const float slow = 0.2f * UnitsPerPixel() * 120.0f;
    PlacePuck({0.5f, -2.0f}, {slow, 0.0f});
    // 120 steps are one second, so the distance covered equals the speed, which is 24 pixels.
    FixedSteps(120);
    EXPECT_NEAR(puckBody->position().x, 0.5f + slow, 1e-3f);
}

// A puck squeezed past a wall comes back clear of the bar, heading back in; one that went past
// the goal line in the mouth is held on the line, where the goal takes it.
TEST_F(PuckTest, APuckOffTheTableComesBackClearOfTheWall) {
    PlayerController::isBlueFreeze = true;
    // The puck's radius plus half the thickness of a bar: the distance from the outline at which
    // the puck's edge just meets the face of the bar.
    const float clearance =
        puckBody->gameObject().GetComponent<engine::CircleCollider2D>()->radius() +
        generator->barSprite.width / generator->barSprite.pixelsPerUnit * 0.5f;
    const float goalLine = ArenaGeometry::GoalLineY(Layout());
    const float mouth = ArenaGeometry::GoalMouthHalfWidth(Layout(), generator->barSprite);
    // The table's half width at y = -2, read from the same outline data that FillGrid gives to the
    // match. The absolute value lets one number serve for the left and the right wall.
    const float wall = std::fabs(ArenaGeometry::OutlineX(-2.0f, GameValues.points, GameValues.mc));
    struct Case {
        const char* what;
        Vector2 start, velocity;
        Vector2 expected;
        Vector2 expectedVelocity;
    };
    // Only the velocity component that leads further out is turned round. At the left wall (-5, 1)
    // becomes (5, 1), while a puck already coming back keeps (-5, 0). In the goal mouth the
    // velocity is kept, since the puck is meant to go on into the goal.
    const std::vector<Case> cases{
        {"past the left wall",
         {-6.0f, -2.0f},
         {-5.0f, 1.0f},
         {-wall + clearance, -2.0f},
         {5.0f, 1.0f}},
        {"past the right wall, already coming back",
         {6.0f, -2.0f},
         {-5.0f, 0.0f},
         {wall - clearance, -2.0f},
         {-5.0f, 0.0f}},
        {"past the end line beside the goal",
         {mouth + 0.6f, -12.0f},
         {1.0f, -9.0f},
         {mouth + 0.6f, -goalLine + clearance},
         {1.0f, 9.0f}},
        {"past the goal line in the mouth",
         {0.5f, 12.0f},
         {0.0f, 9.0f},
         {0.5f, goalLine},
         {0.0f, 9.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacePuck(c.start, c.velocity);
        // Called directly with no physics step between, so the velocities can be compared as exact
        // values. The positions are given two pixels of tolerance.
        puck->UpdatePosition();
        EXPECT_NEAR(puckBody->position().x, c.expected.x, 2.0f * UnitsPerPixel());
        EXPECT_NEAR(puckBody->position().y, c.expected.y, 2.0f * UnitsPerPixel());
        EXPECT_FLOAT_EQ(puckBody->velocity().x, c.expectedVelocity.x);
        EXPECT_FLOAT_EQ(puckBody->velocity().y, c.expectedVelocity.y);
    }
}

TEST_F(PuckTest, BarContactSparksAndGlowsWhileABorderOnlySounds) {
    PlayerController::isBlueFreeze = true;
    const engine::Color player = generator->playerColor;
    GameObject* bar = AddWall("Bar 3", {2.5f, 2.0f}, player);
    auto* glow = bar->transform().Find("Glow")->gameObject().GetComponent<engine::SpriteRenderer>();

    // The bar's left face is at 2.3, so the puck of radius 0.4 touches it with its centre at 1.9.
    // The 0.9 units to go take about 14 steps at speed 8, well inside the 60 frames allowed.
    PlacePuck({1.0f, 2.0f}, {8.0f, 0.0f});
    for (int i = 0; i < 60 && bar->transform().childCount() == 1; ++i) Frames(1);
    // The glow child plus one spark and one ripple.
    ASSERT_EQ(bar->transform().childCount(), 3);
    EXPECT_EQ(PlayedCount("hit0"), 1);

    // Stays null when the child is not there, so the assertions below report the failure before
    // anything is read through the pointer.
    GameObject* spark =
        bar->transform().Find("Spark") ? &bar->transform().Find("Spark")->gameObject() : nullptr;
    GameObject* ripple =
        bar->transform().Find("Ripple") ? &bar->transform().Find("Ripple")->gameObject() : nullptr;
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(ripple, nullptr);
    // First contact on the bar's left face, its normal pointing back at the puck: a = 180.
    EXPECT_NEAR(spark->transform().position().x, 2.3f, 0.02f);
    EXPECT_NEAR(spark->transform().position().y, 2.0f, 0.02f);
    EXPECT_EQ(spark->transform().position().z, 0.0f);
    const Vector3 sparkTurn = spark->transform().eulerAngles();
    const Vector3 rippleTurn = ripple->transform().eulerAngles();
    // Taken without the sign because 180 and -180 degrees are the same turn.
    EXPECT_NEAR(std::fabs(sparkTurn.x), 180.0f, 1e-2f);
    EXPECT_NEAR(sparkTurn.y, 90.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(sparkTurn.z), 90.0f, 1e-2f);
    EXPECT_NEAR(rippleTurn.x, 0.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(rippleTurn.z), 180.0f, 1e-2f);
    EXPECT_EQ(spark->GetComponent<engine::ParticleSystem>()->material.color(), player);
    // A bar in the player's colour takes the blue ripple picture, while the spark takes the colour
    // itself.
    EXPECT_EQ(ripple->GetComponent<engine::ParticleSystem>()->material.mainTexture(),
              puck->rippleBlueSprite->texture());

    // The bar glows brighter for a moment, then returns to normal.
    EXPECT_EQ(glow->sprite, puck->barGlowMore);
    // The player's colour (1, 0.3, 0.85, 1) with each component doubled, alpha included.
    EXPECT_EQ(glow->color, (engine::Color{2.0f, 0.6f, 1.7f, 2.0f}));
    Frames(30);
    EXPECT_EQ(glow->sprite, puck->barGlow);
    EXPECT_EQ(glow->color, player);
    Frames(40);  // the effects end with their particle systems
    EXPECT_EQ(bar->transform().childCount(), 1);

    // Same tag and same glow colour as the bar, but another name. It must give the sound without
    // spark, ripple or brighter glow.
    GameObject* border = AddWall("Border", {-2.5f, -2.0f}, player);
    auto* borderGlow =
        border->transform().Find("Glow")->gameObject().GetComponent<engine::SpriteRenderer>();
    PlacePuck({-1.0f, -2.0f}, {-8.0f, 0.0f});
    // Stops at the second hit sound. The extra frame after it gives effects that should not be
    // there a chance to show up.
    for (int i = 0; i < 60 && PlayedCount("hit0") == 1; ++i) Frames(1);
    EXPECT_EQ(PlayedCount("hit0"), 2);
    Frames(1);
    EXPECT_EQ(border->transform().childCount(), 1);
    EXPECT_EQ(borderGlow->sprite, puck->barGlow);
    EXPECT_EQ(borderGlow->color, player);
}

// Pinned against a bar, the puck touches it again step after step: each contact still sounds,
// but one spark and ripple show per short gap instead of a stack of them.
TEST_F(PuckTest, APuckRattlingOnABarShowsOneBurstPerGapAndEverySound) {
    PlayerController::isBlueFreeze = true;
    GameObject* bar = AddWall("Bar 3", {2.5f, 2.0f}, generator->playerColor);
    // Counts live sparks only. The first one lasts 0.5 s, so it is still on the bar at the last
    // check and the total there is 2.
    auto bursts = [bar] {
        int n = 0;
        for (int i = 0; i < bar->transform().childCount(); ++i)
            n += bar->transform().GetChild(i)->gameObject().name() == "Spark" ? 1 : 0;
        return n;
    };
    // Takes the total of hit sounds expected so far, not the number of new ones. The puck starts
    // 0.05 from contact and covers about 0.067 per step at speed 8, so it hits almost at once.
    auto strike = [this](int hits) {
        PlacePuck({1.85f, 2.0f}, {8.0f, 0.0f});  // a hair off the bar's face
        for (int i = 0; i < 10 && PlayedCount("hit0") < hits; ++i) Frames(1);
        ASSERT_EQ(PlayedCount("hit0"), hits);
    };
    strike(1);
    EXPECT_EQ(bursts(), 1);
    // Pulls the puck off the bar for a frame so that the next strike is a new contact.
    PlacePuck({1.5f, 2.0f});
    Frames(1);
    strike(2);  // 2 steps later
    EXPECT_EQ(bursts(), 1) << "inside the gap";
    PlacePuck({1.5f, 2.0f});
    // 12 frames are 0.1 s, enough for the gap to pass, so the next strike may show a burst again.
    Frames(12);
    strike(3);
    EXPECT_EQ(bursts(), 2) << "after the gap";
}

// Creation reads the match set-up: which skin shows and whether the obstacles start hidden.
class PuckCreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Random::InitState(99u);
    }
    void TearDown() override {
        // Removes the stored shop choice so that it cannot reach a later test.
        engine::PlayerPrefs::DeleteKey("PuckContainer SelectedBtnIndex");
        engine::Runtime::Reset();
    }
    // The object stays inactive until skins and components are in place, so the script wakes with
    // the settings the test has just written to GameValues. Those settings must therefore be set
    // before this call.
    PuckScript* MakePuck() {
        GameObject* o = GameObject::Create("Puck");
        o->SetActive(false);
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::TrailRenderer>();
        GameObject* skins = o->CreateChild("PuckCollection");
        for (int i = 0; i < 15; ++i) skins->CreateChild("Skin" + std::to_string(i));
        auto* p = o->AddComponent<PuckScript>();
        o->SetActive(true);
        return p;
    }
    // Gives the indices of the active skins in rising order, so a comparison with a list of one
    // also proves that the others are hidden.
    static std::vector<int> ShownSkins(const PuckScript& p) {
        std::vector<int> shown;
        const engine::Transform& t = p.PuckCollection->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            if (t.GetChild(i)->gameObject().activeSelf()) shown.push_back(i);
        }
        return shown;
    }
};

TEST_F(PuckCreationTest, ALevelShowsADrawnOwnedSkinAndTakesItsNumberFreePlayTheShopChoice) {
    GameValues.gameMode = 0;
    GameValues.isLevelGame = true;
    GameValues.availedPucks = {0, 6, 11};
    // The skin is drawn at random, so the check is repeated 12 times. Each draw must come from the
    // owned list, and the number stored in GameValues must be the skin that is shown.
    for (int round = 0; round < 12; ++round) {
        PuckScript* p = MakePuck();
        const int skin = GameValues.puckSpriteNum;
        EXPECT_TRUE(skin == 0 || skin == 6 || skin == 11) << skin;
        EXPECT_EQ(ShownSkins(*p), std::vector<int>{skin});
        // The step lets the destroyed puck go before the next one is made.
        engine::Destroy(&p->gameObject());
        engine::Runtime::Step(kStep);
    }

    GameValues.isLevelGame = false;
    struct Case {
        int stored;
        int shown;
    };
    // There are 15 skins, so 14 is the last valid index. Both 15 and -2 lie outside the range and
    // fall back to skin 0.
    for (const Case& c : {Case{7, 7}, Case{14, 14}, Case{15, 0}, Case{-2, 0}}) {
        GameValues.puckSpriteNum = c.stored;  // the menu copies the shop choice here
        PuckScript* p = MakePuck();
        EXPECT_EQ(ShownSkins(*p), std::vector<int>{c.shown}) << c.stored;
        EXPECT_FALSE(p->gameObject().GetComponent<engine::TrailRenderer>()->enabled());
        engine::Destroy(&p->gameObject());
        engine::Runtime::Step(kStep);
    }

    GameValues.gameMode = 1;  // the cup puck keeps its scene skins
    PuckScript* cup = MakePuck();
    EXPECT_EQ(ShownSkins(*cup).size(), 15u);
    EXPECT_TRUE(cup->gameObject().GetComponent<engine::TrailRenderer>()->enabled());
}

// Covers two things: which set-ups start with the obstacles hidden, and when a hidden obstacle
// appears.
TEST_F(PuckCreationTest, ObstaclesStartHiddenOnlyOnSingleObstacleArenasAndAppearAtHalfAUnit) {
    using Obj = GameValues::MapFeatureObjs;
    using Move = GameValues::MapFeatureObjMoves;
    struct Case {
        int count, layout;
        Obj obj;
        Move move;
        bool hidden;
    };
    // With a count of 1 the obstacles start hidden even for a moving stick. With 2 it takes layout
    // 14, a circle and a fixed place together: the three rows after that one each change a single
    // condition and are not hidden. A count of 0 hides nothing.
    const Case cases[] = {{1, 2, Obj::Stick, Move::HorizontalMove, true},
                          {2, 14, Obj::Circle, Move::FixedPlace, true},
                          {2, 14, Obj::Stick, Move::FixedPlace, false},
                          {2, 13, Obj::Circle, Move::FixedPlace, false},
                          {2, 14, Obj::Circle, Move::VerticalMove, false},
                          {0, 2, Obj::Circle, Move::FixedPlace, false}};
    GameValues.gameMode = 1;
    GameValues.isGameLoading = false;
    GameValues.pause = true;  // the reveal runs while paused too
    for (const Case& c : cases) {
        GameValues.numOfMapFeatureObj = c.count;
        GameValues.mapDataIndex = c.layout;
        GameValues.MapFeatureObj = c.obj;
        GameValues.MapFeatureObjMove = c.move;
        EXPECT_EQ(MakePuck()->singleObstacleEnabled, !c.hidden) << c.count << " on " << c.layout;
    }

    GameValues.numOfMapFeatureObj = 1;
    PuckScript* p = MakePuck();
    // MakePuck leaves gravity at its default, which would pull the puck away from the spots set
    // below.
    p->gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    GameObject* obstacle = GameObject::Create("Circle(Clone)");
    obstacle->SetActive(false);
    p->obstacles.push_back(obstacle);
    // The distance from the centre counts: (0.3, 0.39) is about 0.492 away and reveals nothing,
    // while (0.3, 0.4) is 0.5 away and does, so the limit itself is included.
    p->rb->SetPosition({0.3f, 0.39f});
    engine::Runtime::Step(kStep);
    EXPECT_FALSE(obstacle->activeSelf());
    p->rb->SetPosition({0.3f, 0.4f});
    engine::Runtime::Step(kStep);
    EXPECT_TRUE(obstacle->activeSelf());
    // Back at the centre the obstacle must stay visible: once shown, it is not hidden again.
    p->rb->SetPosition({0.0f, 0.0f});
    engine::Runtime::Step(kStep);
    EXPECT_TRUE(obstacle->activeSelf());
    EXPECT_TRUE(p->singleObstacleEnabled);
}

}  // namespace
}  // namespace game::matchtest
