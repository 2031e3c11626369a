#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/GameProcess.h"

namespace app {
namespace {

struct CupCase {
    int cup;
    const char* name;
    int knockoutRounds;
    const char* extra;  // the bot's hand
};

class CupRunTest : public ::testing::TestWithParam<CupCase> {};

// A cup played from the menu to its end; short matches keep it within seconds. Three group
// matches at least; a won run plays every knockout round of its cup; the same seed plays the
// same run again.
TEST_P(CupRunTest, ACupIsPlayedFromTheMenuToItsEndAndTheSameSeedPlaysItAgain) {
    const CupCase c = GetParam();
    const std::string args = "--headless --autoplay --cup-run " + std::to_string(c.cup) +
                             " --seed 11 --match-seconds 8 " + c.extra;
    const ProcessResult run = RunGame(args);
    ASSERT_EQ(run.code, 0) << run.output;
    const nlohmann::json summary = LastJsonObject(run.output);
    ASSERT_TRUE(summary.is_object()) << run.output;
    EXPECT_EQ(summary.value("cup", ""), c.name);
    EXPECT_FALSE(summary.value("team", "").empty());
    EXPECT_NE(summary.value("team", ""), "?");
    const std::string result = summary.value("result", "");
    ASSERT_TRUE(result == "won" || result == "out") << summary.dump();
    const int rounds = summary.value("rounds", 0);
    EXPECT_GE(rounds, 3);
    EXPECT_LE(rounds, 3 + c.knockoutRounds);
    if (result == "won") {
        EXPECT_EQ(rounds, 3 + c.knockoutRounds);
    }
    ASSERT_TRUE(summary["scores"].is_array());
    EXPECT_EQ(static_cast<int>(summary["scores"].size()), rounds);
    // Every knockout match but a lost last one was won, after extra time if need be.
    for (int r = 3; r < rounds; ++r) {
        const std::string score = summary["scores"][static_cast<size_t>(r)];
        const int mine = std::stoi(score.substr(0, score.find(':')));
        const int theirs = std::stoi(score.substr(score.find(':') + 1));
        EXPECT_NE(mine, theirs) << score;
        if (r + 1 < rounds || result == "won") {
            EXPECT_GT(mine, theirs) << score;
        }
    }
    const ProcessResult again = RunGame(args);
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(LastJsonObject(again.output), summary);
}

std::string CaseName(const ::testing::TestParamInfo<CupCase>& info) {
    static const char* const kNames[] = {"AfricanCup", "WorldCup", "Beginner"};
    return kNames[info.index];
}

// The African Cup and the World Cup to their ends, and a beginner's hand that goes out early.
INSTANTIATE_TEST_SUITE_P(Cups, CupRunTest,
                         ::testing::Values(CupCase{0, "African Cup", 3, ""},
                                           CupCase{4, "World Cup", 4, ""},
                                           CupCase{0, "African Cup", 3, "--bot-skill 0"}),
                         CaseName);

TEST(CupRunOptionsTest, ACupRunIsARunOfTheMenuBot) {
    for (const char* args :
         {"--headless --cup-run 1", "--headless --autoplay --cup-run 5",
          "--headless --autoplay --match --cup-run 0", "--headless --autoplay --match-seconds 5"}) {
        const ProcessResult run = RunGame(args);
        EXPECT_EQ(run.code, 2) << args;
        EXPECT_NE(run.output.find("--"), std::string::npos) << args << run.output;
    }
}

}  // namespace
}  // namespace app
