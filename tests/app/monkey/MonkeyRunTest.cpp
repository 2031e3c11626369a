#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameProcess.h"

namespace app {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define NEONHOCKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NEONHOCKEY_ASAN 1
#endif
#endif

// The long run of the sanitizer build: every use-after-free, leak or undefined step a monkey can
// provoke shows there; `make monkey` runs ten times as many events in the optimised build.
constexpr long kEvents = 100000;

TEST(MonkeyRunTest, AHundredThousandEventsLeaveTheGameAndItsStoreSound) {
    const ScratchDir dir;
    const std::string events = std::to_string(kEvents);
    const ProcessResult run =
        RunGame("--monkey " + events + " --seed 20261224 --headless --data-dir " + dir.path());
    const std::string tail =
        run.output.size() > 6000 ? run.output.substr(run.output.size() - 6000) : run.output;
    EXPECT_EQ(run.code, 0) << tail;
    EXPECT_NE(run.output.find("monkey: " + events + " events passed"), std::string::npos) << tail;
    EXPECT_NE(run.output.find("monkey: the store reads back valid"), std::string::npos) << tail;
    EXPECT_EQ(run.output.find("monkey: FAILED"), std::string::npos) << tail;
}

}  // namespace
}  // namespace app
