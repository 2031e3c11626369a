#include "engine/core/Stopwatch.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// A clock a test moves by hand, also in the middle of a frame.
class HandClock final : public Clock {
public:
    double Now() const override { return now; }
    double now = 100.0;  // far from zero: the stopwatch counts from the runtime's start
};

class StopwatchTest : public ::testing::Test {
protected:
    void TearDown() override {
        Runtime::Reset();
        Runtime::SetClock(std::make_shared<VirtualClock>());
    }
};

TEST_F(StopwatchTest, TheVirtualClockStandsStillWithinAFrameAndMovesWithSteps) {
    Runtime::Reset();
    Runtime::UseVirtualClock();
    Stopwatch watch;
    watch.Restart();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0) << "no time passes while a frame works";
    Runtime::Step(0.0166);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 16) << "whole milliseconds";
    Runtime::Step(0.5);
    EXPECT_NEAR(watch.ElapsedSeconds(), 0.5166, 1e-9);
    watch.Restart();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

TEST_F(StopwatchTest, AnyClockIsReadAtTheMomentAskedNotAtTheFrameStart) {
    auto clock = std::make_shared<HandClock>();
    Runtime::SetClock(clock);
    Runtime::Frame();
    Stopwatch watch;
    watch.Restart();
    clock->now += 0.0031;  // work inside the frame
    EXPECT_EQ(watch.ElapsedMilliseconds(), 3);
    Runtime::Frame();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 3) << "a frame start does not move the clock";
}

}  // namespace
}  // namespace engine
