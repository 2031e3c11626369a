/*
 * Feeds scripted clock readings to the runtime, one per frame, and checks that the engine's frame
 * time stays finite, capped and monotonic. Each table row is a list of readings; the fixture
 * shares one scripted clock with the runtime, so the test sets the next reading through its own
 * pointer and then runs a frame. After the list, two ordinary readings show that game time
 * advances again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A clock that reads whatever the test says: a device whose timer jumps, stops, runs back or
// reads garbage once.
class ScriptedClock final : public Clock {
public:
    double Now() const override { return now; }
    double now = 0.0;
};

struct ClockJump {
    const char* name;
    std::vector<double> readings;  // the clock's reading at each frame
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const ClockJump& c, std::ostream* out) {
    *out << c.name;
}

class FrameClockAbuseTest : public ::testing::TestWithParam<ClockJump> {
protected:
    void SetUp() override {
        Runtime::Reset();
        Runtime::SetClock(clock);
    }
    void TearDown() override { Runtime::Reset(); }
    std::shared_ptr<ScriptedClock> clock = std::make_shared<ScriptedClock>();
};

// Frame time stays a number within the cap and never runs back, and a good reading after a bad
// one moves the game on again.
TEST_P(FrameClockAbuseTest, FrameTimeStaysANumberWithinTheCap) {
    double lastTime = Time::timeAsDouble();
    double lastReal = Time::realtimeAsDouble();
    for (double reading : GetParam().readings) {
        clock->now = reading;
        Runtime::Frame();
        SCOPED_TRACE(reading);
        ASSERT_TRUE(std::isfinite(Time::deltaTime()));
        ASSERT_GE(Time::deltaTime(), 0.0f);
        ASSERT_LE(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
        ASSERT_TRUE(std::isfinite(Time::timeAsDouble()));
        ASSERT_TRUE(std::isfinite(Time::realtimeAsDouble()));
        ASSERT_GE(Time::timeAsDouble(), lastTime);
        ASSERT_GE(Time::realtimeAsDouble(), lastReal);
        lastTime = Time::timeAsDouble();
        lastReal = Time::realtimeAsDouble();
    }
    // The jump of 1.0 s exceeds the frame cap, so it counts as only 1/3 s; the next 0.1 s counts
    // in full. For RunsBack the readings are 2.5 and 2.6, and game time grows by about 0.4333 s.
    const double before = Time::timeAsDouble();
    clock->now = GetParam().readings.back();
    const double good = std::isfinite(clock->now) ? clock->now : 0.0;
    clock->now = good + 1.0;
    Runtime::Frame();
    clock->now = good + 1.1;
    Runtime::Frame();
    EXPECT_NEAR(Time::timeAsDouble() - before, 1.0 / 3.0 + 0.1, 1e-4)
        << "the game goes on after the clock came back";
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Readings, FrameClockAbuseTest,
                         ::testing::Values(ClockJump{"Steady", {0.1, 0.2, 0.3}},
                                           ClockJump{"Stopped", {0.5, 0.5, 0.5, 0.5}},
                                           ClockJump{"RunsBack", {5.0, 4.0, 1.0, 1.5}},
                                           ClockJump{"AWakeAfterAWeek", {0.1, 604800.0, 604800.1}},
                                           ClockJump{"ReadsNotANumberOnce", {0.1, kNaN, 0.2}},
                                           ClockJump{"ReadsInfinityOnce", {0.1, kInf, 0.2}},
                                           ClockJump{"ReadsMinusInfinityOnce", {0.1, -kInf, 0.2}}),
                         [](const ::testing::TestParamInfo<ClockJump>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they have to be unique within the suite.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
