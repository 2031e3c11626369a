#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameProcess.h"

namespace app {
namespace {

// Without --seed every launch draws its own seed and plays its own match; the logged seed,
// given back, replays that match exactly.
TEST(RandomSeedTest, EachLaunchPlaysItsOwnMatchAndItsLoggedSeedReplaysIt) {
    const PlayedMatch first = PlayMatch();
    ASSERT_EQ(first.code, 0) << first.output;
    ASSERT_FALSE(first.seed.empty()) << first.output;
    EXPECT_NE(first.output.find("[neonhockey I] random seed "), std::string::npos)
        << "the log carries the game's name";
    ASSERT_GE(first.record.size(), 3u) << first.output;  // goals, the result, the last frame

    bool playedDifferently = false;
    for (int attempt = 0; attempt < 3 && !playedDifferently; ++attempt) {
        const PlayedMatch other = PlayMatch();
        ASSERT_EQ(other.code, 0) << other.output;
        EXPECT_NE(other.seed, first.seed);
        playedDifferently = other.record != first.record;
    }
    EXPECT_TRUE(playedDifferently) << "three launches played the same match";

    const PlayedMatch replay = PlayMatch("--seed " + first.seed);
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(replay.seed, first.seed);
    EXPECT_EQ(replay.record, first.record);
}

}  // namespace
}  // namespace app
