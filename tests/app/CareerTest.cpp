#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/GameProcess.h"

namespace app {
namespace {

#ifdef NEONHOCKEY_DEVTOOLS
// Four days of a new player's career: nothing is due the first day, then a day's reward each
// day; the ladder climbs and the coins buy items. The store must agree with the summary.
TEST(CareerTest, AFewRoundsEarnCoinsOpenLevelsClaimDaysAndBuyAnItem) {
    ScratchDir dir;
    const ProcessResult run = RunGame(
        "--headless --autoplay --career 4 --date 2027-01-01 --seed 3 "
        "--data-dir " +
        dir.path());
    ASSERT_EQ(run.code, 0) << run.output;
    const nlohmann::json summary = LastJsonObject(run.output);
    ASSERT_TRUE(summary.is_object()) << run.output;
    EXPECT_EQ(summary.value("rounds", 0), 4);
    EXPECT_GE(summary.value("levelsOpened", 0), 1);
    EXPECT_GT(summary.value("coinsEarned", 0), 0);
    EXPECT_GE(summary.value("itemsBought", 0), 1);
    EXPECT_EQ(summary.value("dailyRewardsClaimed", 0), 3);
    EXPECT_EQ(summary.value("matchesWon", 0) + summary.value("matchesLost", 0), 4);
    EXPECT_EQ(summary.value("coinsEarned", 0) - summary.value("coinsSpent", 0),
              summary.value("coins", -1));

    const ProcessResult prefs = RunGame("prefs --data-dir " + dir.path());
    ASSERT_EQ(prefs.code, 0) << prefs.output;
    std::map<std::string, nlohmann::json> stored;
    for (const auto& entry : nlohmann::json::parse(prefs.output, nullptr, false))
        stored[entry.value("key", "")] = entry["value"];
    EXPECT_EQ(stored["earnedCoinAmount"], summary["coins"]);
    EXPECT_EQ(stored["unlockedLevelIndex"].get<int>() + 1, summary.value("highestLevel", 0));
    // Each round's level is played a day on, so the menu after the fourth one meets 5 January.
    EXPECT_EQ(stored["lastDate"], "2027/01/05");
}
#endif

TEST(CareerTest, ACareerIsARunOfTheMenuBot) {
    for (const char* args : {"--headless --career 3", "--headless --autoplay --career 0",
                             "--headless --autoplay --match --career 2"}) {
        const ProcessResult run = RunGame(args);
        EXPECT_NE(run.code, 0) << args;
        EXPECT_NE(run.output.find("--career"), std::string::npos) << args << run.output;
    }
}

}  // namespace
}  // namespace app
