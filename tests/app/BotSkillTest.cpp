/*
 * Checks the bot's skill option from parsing to its effect on play. The match tests start the real
 * game through PlayMatch and compare the log lines it collects, first for exact replay and then
 * for how quickly goals are conceded. ConcededIn turns those lines into numbers that can be summed
 * over several seeds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

TEST(BotOptionsTest, TheSkillAndTheRunLengthAreKept) {
    const CommandLine skill = ParseCommandLine({"--match", "--autoplay", "--bot-skill", "0.25"});
    ASSERT_TRUE(skill.direct.botSkill.has_value());
    EXPECT_FLOAT_EQ(*skill.direct.botSkill, 0.25f);
    // Leaving the option out must stay distinguishable from a skill of 0, hence the empty
    // optional.
    EXPECT_FALSE(ParseCommandLine({"--match", "--autoplay"}).direct.botSkill.has_value());
    const CommandLine balance = ParseCommandLine({"--balance", "--matches", "4"});
    EXPECT_TRUE(balance.balance);
    EXPECT_TRUE(balance.options.headless);
    EXPECT_EQ(balance.balanceMatches, 4);
}

// Goals the AI scored against the bot, and the simulated seconds the match lasted.
struct Conceded {
    int goals = 0;
    double seconds = 0.0;
};

// Reads the AI's goals from the second number after "wins " and the seconds from the number after
// "frames, ". A line that is absent leaves its field at 0, which the caller catches for seconds.
Conceded ConcededIn(const PlayedMatch& match) {
    Conceded conceded;
    for (const std::string& line : match.record) {
        int player = 0;
        int ai = 0;
        const size_t over = line.find("wins ");
        if (line.find("match over") != std::string::npos && over != std::string::npos &&
            std::sscanf(line.c_str() + over, "wins %d : %d", &player, &ai) == 2) {
            conceded.goals = ai;
        }
        const size_t ran = line.find("frames, ");
        if (ran != std::string::npos)
            std::sscanf(line.c_str() + ran, "frames, %lf", &conceded.seconds);
    }
    return conceded;
}

TEST(BotSkillTest, OneSeedAndOneSkillReplayTheSameMatch) {
    const std::string args = "--difficulty medium --bot-skill 0.3 --seed 42";
    const PlayedMatch first = PlayMatch(args);
    const PlayedMatch again = PlayMatch(args);
    ASSERT_EQ(first.code, 0) << first.output;
    // Guards against two nearly empty records comparing equal.
    ASSERT_GE(first.record.size(), 3u) << first.output;
    EXPECT_EQ(again.record, first.record);
    // The skill acts: the same seed without it plays another match.
    EXPECT_NE(PlayMatch("--difficulty medium --seed 42").record, first.record);
}

// Against Medium a beginner concedes goals far faster, per simulated second, than an expert.
TEST(BotSkillTest, ABeginnerConcedesFasterThanAnExpertAgainstMedium) {
    Conceded beginner;
    Conceded expert;
    for (const int seed : {1, 2, 3}) {
        for (const bool expertHand : {false, true}) {
            const PlayedMatch match =
                PlayMatch("--difficulty medium --seed " + std::to_string(seed) + " --bot-skill " +
                          (expertHand ? "1" : "0"));
            ASSERT_EQ(match.code, 0) << match.output;
            const Conceded c = ConcededIn(match);
            ASSERT_GT(c.seconds, 0.0) << match.output;
            // Goals and seconds are summed before dividing, so a long match weighs more than a
            // short one.
            Conceded& sum = expertHand ? expert : beginner;
            sum.goals += c.goals;
            sum.seconds += c.seconds;
        }
    }
    EXPECT_GT(beginner.goals, 3 * 2) << "a beginner loses most of three matches";
    // The beginner's rate must exceed three times the expert's. An expert who concedes nothing
    // makes the right side 0.
    EXPECT_GT(beginner.goals / beginner.seconds, 3.0 * expert.goals / expert.seconds);
}

}  // namespace
}  // namespace app
