#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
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
            Conceded& sum = expertHand ? expert : beginner;
            sum.goals += c.goals;
            sum.seconds += c.seconds;
        }
    }
    EXPECT_GT(beginner.goals, 3 * 2) << "a beginner loses most of three matches";
    EXPECT_GT(beginner.goals / beginner.seconds, 3.0 * expert.goals / expert.seconds);
}

// One match a row: every skill against every opponent gets its line, and the run ends well.
TEST(BalanceTest, OneMatchARowPrintsEveryRow) {
    const ProcessResult run = RunGame("--balance --matches 1 --seed 5");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("skill  opponent   matches  won  win rate"), std::string::npos);
    int rows = 0;
    for (const char* skill : {"0.00", "0.25", "0.50", "0.75", "1.00"}) {
        for (const char* opponent : {"Easy", "Medium", "Hard", "Level 1 ", "Level 20 ", "Level 64",
                                     "Level 128", "Level 200", "Level 255"}) {
            std::istringstream lines(run.output);
            bool found = false;
            for (std::string line; std::getline(lines, line) && !found;) {
                std::istringstream cells(line);
                std::string first;
                cells >> first;
                found =
                    first == skill && line.find(std::string("  ") + opponent) != std::string::npos;
                // Each row played its one match, and the match was decided.
                if (found) {
                    EXPECT_NE(line.find(" 1 "), std::string::npos) << line;
                    EXPECT_EQ(line.back(), '0') << "unfinished: " << line;
                }
            }
            EXPECT_TRUE(found) << skill << " against " << opponent << "\n" << run.output;
            rows += found ? 1 : 0;
        }
    }
    EXPECT_EQ(rows, 45);
}

}  // namespace
}  // namespace app
