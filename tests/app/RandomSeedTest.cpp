#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

namespace app {
namespace {

// One headless match of the AI against the bot: its seed and what happened in it.
struct PlayedMatch {
    int code = -1;
    std::string seed;                 // as logged
    std::vector<std::string> record;  // every goal, the result, the frame it ended on
    std::string output;
};

PlayedMatch Play(const std::string& extra = {}) {
    const ScratchDir dir;
    PlayedMatch match;
    const ProcessResult run =
        RunGame("--match --autoplay --headless --data-dir " + dir.path() + " " + extra);
    match.code = run.code;
    match.output = run.output;
    std::istringstream lines(run.output);
    const std::string seedTag = "random seed ";
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.find(seedTag); at != std::string::npos) {
            const std::string rest = line.substr(at + seedTag.size());
            match.seed = rest.substr(0, rest.find(' '));
        }
        if (line.find("score: ") != std::string::npos ||
            line.find("match over") != std::string::npos ||
            line.find("] ran ") != std::string::npos) {
            match.record.push_back(line);
        }
    }
    return match;
}

// Without --seed every launch draws its own seed and plays its own match; the logged seed,
// given back, replays that match exactly.
TEST(RandomSeedTest, EachLaunchPlaysItsOwnMatchAndItsLoggedSeedReplaysIt) {
    const PlayedMatch first = Play();
    ASSERT_EQ(first.code, 0) << first.output;
    ASSERT_FALSE(first.seed.empty()) << first.output;
    EXPECT_NE(first.output.find("[neonhockey I] random seed "), std::string::npos)
        << "the log carries the game's name";
    ASSERT_GE(first.record.size(), 3u) << first.output;  // goals, the result, the last frame

    bool playedDifferently = false;
    for (int attempt = 0; attempt < 3 && !playedDifferently; ++attempt) {
        const PlayedMatch other = Play();
        ASSERT_EQ(other.code, 0) << other.output;
        EXPECT_NE(other.seed, first.seed);
        playedDifferently = other.record != first.record;
    }
    EXPECT_TRUE(playedDifferently) << "three launches played the same match";

    const PlayedMatch replay = Play("--seed " + first.seed);
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(replay.seed, first.seed);
    EXPECT_EQ(replay.record, first.record);
}

}  // namespace
}  // namespace app
