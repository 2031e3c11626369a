/*
 * Plays a cup match on frames of extreme length and checks after each one that time, the clock and
 * the objects stay within bounds. Loading and the countdown run at the harness's own pace; the
 * frame length under test is set after kick-off. Each frame is compared with the one before it,
 * and a last check compares the clock's total loss with the game time that could have passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Timer.h"
#include "game/state/GameValues.h"
#include "tests/game/scenes/DirectMatchSupport.h"
#include "tests/game/scenes/FiniteScene.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Time;

// Frames of one length, as a phone gives them: none at all, far too short, or one that spans a
// sleep. A match is played on them from the first frame of the countdown.
struct FrameCase {
    const char* name;
    // Real seconds handed to the engine per frame; the engine may cap what it passes on as delta
    // time.
    double seconds;
    int frames;
};

// GoogleTest finds this overload by argument lookup and prints the case by its name instead of its
// raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class MatchClockAbuseTest : public ::testing::TestWithParam<FrameCase> {
protected:
    support::GameHarness harness;
};

TEST_P(MatchClockAbuseTest, TheMatchClockAndTheTableStaySane) {
    const FrameCase& c = GetParam();
    // A cup match is needed because the test reads its `Timer`.
    ASSERT_NO_FATAL_FAILURE(scenetest::LoadDirectMatch(harness, true));
    ASSERT_TRUE(harness.RunUntilTableReady());
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 600)) << "no kick-off";
    Timer* timer = GameObject::FindObjectOfType<Timer>();
    ASSERT_NE(timer, nullptr);
    const float startRemaining = timer->timeRemaining;
    float lastRemaining = startRemaining;
    double lastTime = Time::timeAsDouble();
    double lastReal = Time::realtimeAsDouble();
    harness.SetFrameSeconds(c.seconds);
    for (int f = 0; f < c.frames; ++f) {
        harness.Frames(1);
        SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(f));
        ASSERT_TRUE(std::isfinite(Time::deltaTime()) && std::isfinite(Time::timeAsDouble()));
        ASSERT_GE(Time::deltaTime(), 0.0f);
        // However long the frame was, an hour or a month, the step given to the game must not
        // exceed the maximum.
        ASSERT_LE(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
        ASSERT_GE(Time::timeAsDouble(), lastTime);
        ASSERT_GE(Time::realtimeAsDouble(), lastReal);
        lastTime = Time::timeAsDouble();
        lastReal = Time::realtimeAsDouble();
        // An empty name means that every position, rotation and scale in the scene is finite.
        ASSERT_EQ(scenetest::FirstNotFiniteInScene(), "");
        // The cup clock counts down by game time only, and only within its own period.
        if (timer->extraTime == 0 && GameObject::FindObjectOfType<Timer>() == timer) {
            ASSERT_TRUE(std::isfinite(timer->timeRemaining));
            ASSERT_LE(timer->timeRemaining, lastRemaining);
            ASSERT_GE(timer->timeRemaining, 0.0f);
            lastRemaining = timer->timeRemaining;
        }
        if (auto* puck = scenetest::Body("Puck")) {
            const engine::Vector2 p = puck->position();
            // The bounds are written as "inside", so a position that is not a number fails them
            // too.
            ASSERT_TRUE(std::abs(p.x) < 6.0f && std::abs(p.y) < 10.0f)
                << "the puck left the table at " << p.x << ", " << p.y;
        }
    }
    // However the frames came, the clock ran no faster than game time, and it ran.
    const double gameTime = c.frames * std::min<double>(c.seconds, Time::maximumDeltaTime());
    EXPECT_LE(startRemaining - lastRemaining, gameTime + 1e-3);
    if (gameTime >= 1.0) {
        EXPECT_LT(lastRemaining, startRemaining);
    }
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Frames, MatchClockAbuseTest,
    ::testing::Values(FrameCase{"NoTimeAtAll", 0.0, 240}, FrameCase{"ANanosecond", 1e-9, 240},
                      FrameCase{"AMicrosecond", 1e-6, 240},
                      FrameCase{"TheMatchOwnPace", 1.0 / 120.0, 240},
                      FrameCase{"ASlowPhone", 1.0 / 12.0, 240}, FrameCase{"AStall", 2.5, 120},
                      FrameCase{"AnHourAsleep", 3600.0, 60},
                      FrameCase{"AMonthAsleep", 30.0 * 86400.0, 60}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
