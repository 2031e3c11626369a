/*
 * Plays power-ups through as a match would: pickups appear and are taken, goals interrupt effects,
 * and bombs, fire, the grab and the duration bar run their course. The tests steer by placing the
 * puck, setting its velocity, freezing the AI paddle or raising events, then run frames until a
 * flag or an object changes. Time limits are in frames, 120 to the second, and measured durations
 * come from the engine's clock. Red is the player at the bottom and blue the AI at the top, so
 * positive y leads to the AI.
 */
#include <cmath>

#include "PowerUpFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game::poweruptest {
namespace {

// Looks at the picture alone; the collider is checked separately where it matters. The paddle must
// exist, as the result of Find is used directly.
bool Hidden(const char* paddle) {
    const auto* image = Find(paddle)->GetComponent<engine::SpriteRenderer>();
    return !image->enabled();
}

// A grab component sits on the puck from the pickup on, so its presence does not show that the
// puck is caught. It counts as held once the component is enabled and has a target paddle; until
// then the result is null.
const PowerUpGrab* Held() {
    GameObject* puck = Find("Puck");
    for (const PowerUpGrab* g : puck->GetComponents<PowerUpGrab>())
        if (g->enabled() && g->targetObject) return g;
    return nullptr;
}

// The puck into the goal of that tag, as a shot would put it there.
void ShootInto(const char* goalTag) {
    const GameObject* goal = GameObject::FindWithTag(goalTag);
    ASSERT_NE(goal, nullptr);
    engine::Rigidbody2D* puck = Body("Puck");
    // Stopped first, so that its old speed does not carry the puck out of the goal again.
    puck->SetVelocity(engine::Vector2::zero());
    puck->SetPosition(goal->transform().position().xy());
}

TEST_F(PowerUpTest, ThePickupGoesToThePaddleThatStruckThePuckLast) {
    Play(Kind::ScaleUpOpponent);
    ASSERT_NO_FATAL_FAILURE();
    PlayerController::isBlueFreeze = true;  // the AI paddle waits for the shot
    // A pickup under a paddle stays: only the puck takes one.
    const GameObject* pickupTemplate = manager->powerUpPrefab.get();
    engine::Instantiate(pickupTemplate, Find("PlayerRed")->transform().position(), {});
    harness.Frames(3);
    EXPECT_EQ(GameObject::FindObjectsOfType<PowerUp>().size(), 1u);
    EXPECT_FALSE(PowerUpManager::isPowerupStarted);

    // The puck bounces off the AI's paddle, then runs into a pickup: the AI takes it.
    engine::Rigidbody2D* puck = Body("Puck");
    const engine::Vector2 blue = Body("PlayerBlue")->position();
    // Starts 1.5 below the AI's paddle and moves up at 12 a second, so it needs at most 0.125
    // seconds, about 15 frames, to get there. The limit of 120 frames is generous.
    puck->SetPosition({blue.x, blue.y - 1.5f});
    puck->SetVelocity({0.0f, 12.0f});
    ASSERT_TRUE(harness.RunUntil(
        [] { return GameValues.puckHitByLastPlayer.get() == Find("PlayerBlue"); }, 120));
    // Dropped right on the puck while the AI is still the last to have struck it. The pickup under
    // red's paddle is still there, so two exist for the moment.
    engine::Instantiate(pickupTemplate, Find("Puck")->transform().position(), {});
    ASSERT_TRUE(harness.RunUntil([] { return PowerUpManager::isPowerupStarted; }, 10));
    harness.Frames(1);
    // The hitter's own paddle is the one that grows, which makes the two sizes tell who was given
    // the pickup.
    EXPECT_NEAR(Find("PlayerBlue")->transform().localScale().x, 1.3f, 1e-5f);
    EXPECT_NEAR(Find("PlayerRed")->transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(GameObject::FindObjectsOfType<PowerUp>().size(), 1u);  // the taken one is gone
}

TEST_F(PowerUpTest, PickupsComeOnlyOnceThePuckIsStruckAndGoAfterTheirLifetime) {
    Play(Kind::None);
    ASSERT_NO_FATAL_FAILURE();
    StruckBy("PlayerRed");
    // Has to run out its full 20 seconds without finding a pickup, because the match was started
    // with no kind.
    EXPECT_FALSE(harness.RunUntil([] { return !GameObject::FindObjectsOfType<PowerUp>().empty(); },
                                  120 * 20));
    Take();
    EXPECT_FALSE(PowerUpManager::isPowerupStarted);

    Play(Kind::SpeedUp);
    ASSERT_NO_FATAL_FAILURE();
    StruckBy("PlayerRed");
    const float from = manager->currentTime;
    ASSERT_TRUE(harness.RunUntil([] { return !GameObject::FindObjectsOfType<PowerUp>().empty(); },
                                 120 * 20));
    // The wait is counted from the time the manager held just after the strike. The slack of 0.01
    // is a little over one frame of 1/120 second.
    EXPECT_GE(engine::Time::time(), from + manager->powerUpSpawnRate - 0.01f);
    const GameObject* pickup = &GameObject::FindObjectsOfType<PowerUp>()[0]->gameObject();
    float halfWidth = 0.0f;
    // Finds the table's half width from its leftmost corner: points at x -2 and 2 give 2. The
    // check below then relies on the table being centred on x 0.
    for (const engine::Vector2& p : GameValues.points) halfWidth = std::max(halfWidth, -p.x);
    EXPECT_LE(std::abs(pickup->transform().position().x), halfWidth);
    PlayerController::isBlueFreeze = true;
    Body("Puck")->SetPosition({50.0f, 50.0f});  // far from it, so nothing takes it
    // Makes 726 frames, just over six seconds. The list must be empty at the end, so no later
    // pickup may be lying there either.
    Seconds(6.05f);
    EXPECT_TRUE(GameObject::FindObjectsOfType<PowerUp>().empty());
}

// A second pickup while the first still runs starts afresh from the normal state; a goal
// outside a cup ends the effect, in a cup it goes on.
TEST_F(PowerUpTest, OverlappingPickupsAndGoals) {
    Play(Kind::ScaleDownPuck);
    ASSERT_NO_FATAL_FAILURE();
    StruckBy("PlayerRed");
    Take();
    Take();
    // The second pickup undoes the first before it starts: halving twice in a row would give 0.25
    // here.
    EXPECT_NEAR(Find("Puck")->transform().localScale().x, 0.5f, 1e-6f);
    PowerDown();
    EXPECT_EQ(Find("Puck")->transform().localScale().x, 1.0f);

    for (const bool cup : {false, true}) {
        SCOPED_TRACE(cup ? "cup" : "free play");
        Play(Kind::DoubleGoal, cup);
        ASSERT_NO_FATAL_FAILURE();
        StruckBy("PlayerRed");
        Take();
        ShootInto("AiGoal");
        ASSERT_TRUE(harness.RunUntil([] { return PuckScript::WasGoal; }, 10));
        // Red holds the double goal, so one shot into the AI's goal counts 2. The score is the
        // same in both rounds; what differs is whether the effect survives.
        EXPECT_EQ(Score()->PlayerScore(), 2);
        // The loop variable is itself the expected value: false in free play, where the goal ends
        // the effect, and true in a cup.
        EXPECT_EQ(PowerUpManager::isPowerupStarted, cup);
        EXPECT_EQ(PowerUpManager::isPlayerRedDoubleGoal, cup);
    }
}

TEST_F(PowerUpTest, ABombedPaddleComesBackAtItsStartOnAGoal) {
    Play(Kind::DestroyOpponentWithBomb);
    ASSERT_NO_FATAL_FAILURE();
    StruckBy("PlayerRed");
    Take();
    EXPECT_TRUE(Hidden("PlayerBlue"));
    ShootInto("AiGoal");
    ASSERT_TRUE(harness.RunUntil([] { return PuckScript::WasGoal; }, 10));
    // The goal ends the effect, and the paddle has to be visible by the frame in which the goal is
    // noticed.
    EXPECT_FALSE(Hidden("PlayerBlue"));
    const engine::Vector2 start = Find("PlayerBlue")->GetComponent<AiScript>()->startingPosition;
    EXPECT_LT((Body("PlayerBlue")->position() - start).magnitude(), 1e-4f);
    // The bomb runs on its own effect time of 5 seconds, so ending it must also put the manager's
    // default back, or the next effect would inherit that length.
    EXPECT_EQ(manager->powerUpEffectTime, PowerUpManager::kDefaultEffectTime);
}

TEST_F(PowerUpTest, AFireBoltBurnsTheOpponentWhoReturnsAtItsStartFourSecondsLater) {
    Play(Kind::DestroyOpponentWithFire);
    ASSERT_NO_FATAL_FAILURE();
    PlayerController::isBlueFreeze = true;  // a still target
    StruckBy("PlayerRed");
    Take();
    ASSERT_TRUE(harness.RunUntil([] { return Hidden("PlayerBlue"); }, 120 * 3));
    EXPECT_FALSE(Hidden("PlayerRed"));  // the shooter's bolts pass its own paddle
    EXPECT_FALSE(Find("PlayerBlue")->GetComponent<engine::Collider2D>()->enabled());
    // Read on the frame the paddle vanished, since the four seconds run from the hit and not from
    // the pickup.
    const float hitAt = engine::Time::time();
    ASSERT_TRUE(harness.RunUntil([] { return !Hidden("PlayerBlue"); }, 120 * 6));
    EXPECT_NEAR(engine::Time::time() - hitAt, 4.0f, 0.05f);
    EXPECT_FALSE(PowerUpManager::isPowerupStarted);
    EXPECT_TRUE(Find("PlayerBlue")->GetComponent<engine::Collider2D>()->enabled());
    const engine::Vector2 start = Find("PlayerBlue")->GetComponent<AiScript>()->startingPosition;
    EXPECT_LT((Body("PlayerBlue")->position() - start).magnitude(), 1e-4f);
    // Gives the attack and its bolts one more frame to leave the scene before they are counted.
    harness.Frames(1);
    EXPECT_TRUE(GameObject::FindObjectsOfType<FireManager>().empty());
    EXPECT_TRUE(GameObject::FindObjectsOfType<FireBolt>().empty());
}

TEST_F(PowerUpTest, TheGrabHoldsThePuckInFrontOfThePaddleUntilTheFingerLifts) {
    Play(Kind::Grab);
    ASSERT_NO_FATAL_FAILURE();
    PlayerController::isBlueFreeze = true;
    StruckBy("PlayerRed");
    Take();
    // The puck has to reach the paddle by itself in normal play, hence the long limit of ten
    // seconds.
    ASSERT_TRUE(harness.RunUntil([] { return Held() != nullptr; }, 120 * 10));
    harness.Frames(2);
    const engine::Vector2 red = Find("PlayerRed")->transform().position().xy();
    const engine::Vector2 puck = Find("Puck")->transform().position().xy();
    EXPECT_NEAR(puck.x, red.x, 1e-4f);
    EXPECT_NEAR(puck.y, red.y + 0.8f, 1e-4f);
    // While held, the puck is kinematic, so the grab places it and forces do not move it.
    EXPECT_TRUE(Body("Puck")->isKinematic());

    // Fingers are given in screen coordinates, so the paddle's world position is converted to make
    // the touch land on it.
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({red.x, red.y, 0.0f});
    engine::Input::PushFinger(1, engine::TouchPhase::Began, {screen.x, screen.y});
    // Touch and lift need a frame between them, so that the game sees the finger down before it
    // sees it go.
    harness.Frames(1);
    engine::Input::PushFinger(1, engine::TouchPhase::Ended, {screen.x, screen.y});
    harness.Frames(2);
    EXPECT_FALSE(PowerUpManager::isPowerupStarted);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(Body("Puck")->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(Find("Puck")->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_GT(Body("Puck")->velocity().y, 0.0f);  // sent towards the opponent
}

TEST_F(PowerUpTest, TheAiLetsGoOfAGrabbedPuckThreeSecondsLaterTowardsThePlayer) {
    Play(Kind::Grab);
    ASSERT_NO_FATAL_FAILURE();
    StruckBy("PlayerBlue");
    Take();
    ASSERT_TRUE(harness.RunUntil([] { return Held() != nullptr; }, 120 * 10));
    // In this round the AI is the hitter, so the puck must be held by its paddle.
    EXPECT_EQ(Held()->targetObject.get(), Find("PlayerBlue"));
    const float heldAt = engine::Time::time();
    ASSERT_TRUE(harness.RunUntil([] { return !PowerUpManager::isPowerupStarted; }, 120 * 5));
    // No finger is involved here; the release comes by time, and 0.05 allows six frames of error.
    EXPECT_NEAR(engine::Time::time() - heldAt, 3.0f, 0.05f);
    harness.Frames(1);
    // Negative y leads down to the player, the reverse of the player's own release.
    EXPECT_LT(Body("Puck")->velocity().y, 0.0f);
}

// The bar stands in the hitter's half, in its colour, upside down for the AI, and empties over
// the effect's time; a pause hides it for the rest of the effect.
TEST_F(PowerUpTest, TheDurationBarEmptiesOnTheHittersSide) {
    for (const bool ai : {false, true}) {
        SCOPED_TRACE(ai ? "the AI" : "the player");
        Play(Kind::SpeedUp);
        ASSERT_NO_FATAL_FAILURE();
        PlayerController::isBlueFreeze = true;  // no goal ends the effect early
        // A resting puck cannot drift into a goal while the bar is being timed.
        Body("Puck")->SetVelocity(engine::Vector2::zero());
        StruckBy(ai ? "PlayerBlue" : "PlayerRed");
        Take();
        GameObject* bar = manager->powerupEffectDuration.get();
        ASSERT_TRUE(bar->activeSelf());
        // The flip is a scale of -1 in y, so the same bar serves both sides.
        EXPECT_EQ(bar->transform().localScale().y, ai ? -1.0f : 1.0f);
        EXPECT_EQ(bar->transform().position().y > 0.0f, ai);
        const auto* fill =
            bar->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
        // The colour is judged by which channel is stronger: more blue than red for the AI, and
        // not so for the player.
        EXPECT_EQ(fill->color.b > fill->color.r, ai);
        Seconds(manager->powerUpEffectTime * 0.5f);
        // The fill shrinks by its y scale from 1 to 0, so half the effect's time must leave about
        // 0.5.
        EXPECT_NEAR(bar->transform().GetChild(0)->localScale().y, 0.5f, 0.01f);
        GameValues.pause = true;
        harness.Frames(1);
        GameValues.pause = false;
        // Runs a frame after the pause is lifted, to show that resuming does not bring the bar
        // back although the effect itself goes on.
        harness.Frames(1);
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_TRUE(PowerUpManager::isPowerupStarted);
    }
}

}  // namespace
}  // namespace game::poweruptest
