/*
 * Pauses a real match at awkward moments, lets far more time pass than the countdown or the goal
 * celebration needs, and checks that nothing moves until the player resumes. The fixture loads the
 * match, holds a finger on the table and scores goals by moving the puck, while `Snapshot` records
 * positions and clock for comparison. Frames last 1/120 s, so all waits are counted in multiples
 * of `kHz`. `Start` has to come first in each round, as it loads the scene and fetches the `ui`
 * that pauses and resumes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "DirectMatchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/match/PlayerController.h"
#include "game/match/PuckScript.h"
#include "game/match/Timer.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;
using scenetest::Body;
using scenetest::kHz;

// One id for press, moves and release, so that they form a single touch.
constexpr int kFinger = 7;

Vector2 ScreenOf(Vector2 world) {
    return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
}

Vector2 WorldOf(Vector2 screen) {
    return engine::Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
}

// Whatever moves during a match: the puck, both paddles and the cup's clock.
struct Snapshot {
    Vector2 puck;
    Vector2 red;
    Vector2 blue;
    float clock = 0.0f;

    // The puck and both paddles must exist when this is called. Free play may have no `Timer`; its
    // clock then reads 0 in both snapshots and compares equal.
    static Snapshot Take() {
        const Timer* timer = GameObject::FindObjectOfType<Timer>();
        return {Body("Puck")->position(), Body("PlayerRed")->position(),
                Body("PlayerBlue")->position(), timer != nullptr ? timer->timeRemaining : 0.0f};
    }
};

// The player pauses from the pause panel of the real match scene; nothing the match runs by
// itself (the countdown, the start delay, the serve after a goal) may end that pause.
class MatchPauseTest : public ::testing::Test {
protected:
    void SetUp() override { harness.SetFrameSeconds(1.0 / kHz); }

    // May run several times in one test on the same harness, so `ui` is fetched again after each
    // load. Callers wrap it in ASSERT_NO_FATAL_FAILURE because a failed assertion here leaves just
    // this function.
    void Start(bool cup) {
        ASSERT_NO_FATAL_FAILURE(scenetest::LoadDirectMatch(harness, cup));
        ASSERT_TRUE(harness.RunUntilTableReady());
        ui = UiManager::Instance();
        ASSERT_NE(ui, nullptr);
        // The opponent's paddle is left free to move, so its standing still later is owed to the
        // pause.
        PlayerController::isBlueFreeze = false;
    }

    // A finger on the table the whole time: whenever play runs, the paddle follows it.
    void PutFingerDown() {
        engine::Input::PushFinger(kFinger, TouchPhase::Began, ScreenOf({1.5f, -4.0f}));
    }
    // Only queues the event; the paddle can react once the caller runs frames.
    void MoveFinger(Vector2 world) {
        engine::Input::PushFinger(kFinger, TouchPhase::Moved, ScreenOf(world));
    }

    // The puck in the opponent's net: the celebration before the serve has begun.
    void ScoreAGoal() {
        // The puck is moved after play has begun, as the countdown would still hold the match.
        // Reaching the goal must be noticed within 10 frames, and the 60 frames after that lead
        // into the celebration, before the serve.
        ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 6 * kHz));
        GameObject* goal = GameObject::FindWithTag("AiGoal");
        ASSERT_NE(goal, nullptr);
        Body("Puck")->SetPosition(goal->transform().position().xy());
        ASSERT_TRUE(harness.RunUntil([] { return PuckScript::WasGoal; }, 10));
        harness.Frames(kHz / 2);
    }

    static bool Shown(const engine::ObjectRef& panel) {
        return panel && panel->activeInHierarchy();
    }

    support::GameHarness harness;
    UiManager* ui = nullptr;
};

TEST_F(MatchPauseTest, APausedMatchStaysStillUntilThePlayerResumesThenPlays) {
    enum class Moment { InTheCountdown, InTheCountdownsLastFrame, InTheGoalCelebration };
    struct Case {
        const char* what;
        bool cup;
        Moment moment;
    };
    const Case cases[] = {
        {"a second into the countdown", false, Moment::InTheCountdown},
        {"in the countdown's last frame, a cup match", true, Moment::InTheCountdownsLastFrame},
        {"during the goal celebration", false, Moment::InTheGoalCelebration},
        {"during the goal celebration, a cup match", true, Moment::InTheGoalCelebration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Start(c.cup));
        PutFingerDown();
        switch (c.moment) {
            case Moment::InTheCountdown:
                harness.Frames(kHz);
                break;
            case Moment::InTheCountdownsLastFrame:
                // One frame short of the start delay, so the countdown would end right after the
                // pause and must not lift it.
                harness.Frames(static_cast<int>(PuckScript::kStartDelaySeconds) * kHz - 1);
                break;
            case Moment::InTheGoalCelebration:
                ASSERT_NO_FATAL_FAILURE(ScoreAGoal());
                break;
        }
        const bool celebrating = c.moment == Moment::InTheGoalCelebration;
        // Confirms that the intended moment was reached: `pause` is already set during the
        // countdown, but not after a goal.
        ASSERT_EQ(GameValues.pause, !celebrating) << "the countdown holds the match, a goal not";
        ui->OnPause();
        const Snapshot paused = Snapshot::Take();
        // The finger crosses from x = 1.5 to x = -1.5 during the pause, so a paddle that still
        // listened would show up as a changed `red`.
        MoveFinger({-1.5f, -3.0f});
        harness.Frames(6 * kHz);  // well past the countdown and the celebration

        EXPECT_TRUE(GameValues.pause);
        EXPECT_TRUE(Shown(ui->CanvasPause));
        const Snapshot later = Snapshot::Take();
        EXPECT_EQ(later.puck, paused.puck);
        EXPECT_EQ(later.red, paused.red);
        EXPECT_EQ(later.blue, paused.blue);
        EXPECT_EQ(later.clock, paused.clock);
        if (celebrating) {
            EXPECT_TRUE(PuckScript::WasGoal) << "the serve waits for the player";
        }

        ui->OnResume();
        const Vector2 target{1.0f, -3.5f};
        MoveFinger(target);
        // Half a second has to be enough for the serve and for the paddle to reach the finger. The
        // countdown ran out during the six paused seconds, so it no longer delays play.
        harness.Frames(kHz / 2);
        EXPECT_FALSE(GameValues.pause);
        EXPECT_FALSE(PuckScript::WasGoal) << "served once the player is back";
        // The target goes to the screen and back, so the expected point has passed through the
        // same conversion as the finger.
        EXPECT_LT(Vector2::Distance(Body("PlayerRed")->position(), WorldOf(ScreenOf(target))),
                  0.05f)
            << "the paddle follows the finger again";
        if (c.cup) {
            EXPECT_LT(Snapshot::Take().clock, paused.clock) << "the clock runs again";
        }
        // Lifts the finger before the next case puts the same one down again.
        engine::Input::PushFinger(kFinger, TouchPhase::Ended, ScreenOf(target));
        harness.Frames(2);
    }
}

// Resumed while the countdown still runs, the match waits for the countdown as if it had never
// been paused; resumed after its end, it plays at once.
TEST_F(MatchPauseTest, ResumedDuringTheCountdownTheMatchStartsWhenTheCountdownEnds) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    int frames = 0;
    // Counts the frames from the start of the match, paused ones included, since the countdown
    // goes on under the pause.
    const auto run = [&](int n) {
        harness.Frames(n);
        frames += n;
    };
    run(kHz);
    ui->OnPause();
    run(kHz);
    ui->OnResume();
    EXPECT_TRUE(GameValues.pause) << "the countdown still holds the match";
    // After 240 frames this runs 480 - 240 - 2 = 238 more, up to frame 478. The next four reach
    // 482, so the two checks enclose the countdown's end at four seconds.
    run(4 * kHz - frames - 2);
    EXPECT_TRUE(GameValues.pause) << "a moment before the countdown's end";
    run(4);
    EXPECT_FALSE(GameValues.pause) << "the countdown's end starts play";

    ASSERT_NO_FATAL_FAILURE(Start(false));
    harness.Frames(kHz);
    ui->OnPause();
    // With the 120 frames before the pause this makes 720, six seconds in all and two more than
    // the countdown takes.
    harness.Frames(5 * kHz);
    ASSERT_TRUE(GameValues.pause);
    ui->OnResume();
    // Checked without running another frame: resuming itself must release the match here.
    EXPECT_FALSE(GameValues.pause) << "the countdown is long over";
}

}  // namespace
}  // namespace game
