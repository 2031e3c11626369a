#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameProcess.h"

namespace app {
namespace {

// The long run of CI (the sanitizer build's job: every use-after-free, leak or undefined step a
// monkey provokes shows there): 100,000 events in four runs of their own seeds side by side, as
// the menu's builds make a run slow there. `make monkey` plays a million in one run.
constexpr long kEventsPerRun = 25000;

class MonkeyRunTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyRunTest, ItsEventsLeaveTheGameAndItsStoreSound) {
    const ScratchDir dir;
    const std::string events = std::to_string(kEventsPerRun);
    const std::string seed = std::to_string(20261224 + GetParam());
    const ProcessResult run =
        RunGame("--monkey " + events + " --seed " + seed + " --headless --data-dir " + dir.path());
    const std::string tail =
        run.output.size() > 6000 ? run.output.substr(run.output.size() - 6000) : run.output;
    EXPECT_EQ(run.code, 0) << tail;
    EXPECT_NE(run.output.find("monkey: " + events + " events passed"), std::string::npos) << tail;
    EXPECT_NE(run.output.find("monkey: the store reads back valid"), std::string::npos) << tail;
    EXPECT_EQ(run.output.find("monkey: FAILED"), std::string::npos) << tail;
    // The save grew, so the cup screens behind the lock got their share of the events.
    EXPECT_NE(run.output.find("monkey: save stages: 2;"), std::string::npos) << tail;
}

INSTANTIATE_TEST_SUITE_P(HundredThousand, MonkeyRunTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace app
