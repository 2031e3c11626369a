/*
 * Runs the built game as a process and judges it from outside, by its exit code, its printed
 * output and what it leaves in a data directory. A test passes the path of its ScratchDir to one
 * or more RunGame calls, and some then run the prefs command on the same path to read back what
 * was saved. The directory carries state from one launch to the next, so their order matters where
 * a streak or a count must build up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

namespace app {
namespace {

// Where each of the lines appears in the output, in order; npos once one is missing.
size_t InOrder(const std::string& output, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        // The search resumes at the start of the previous match, not behind it, so other output in
        // between is skipped, but the same text listed twice would match itself. With matches at 0
        // and 40 the result is 40, the start of the last one; an empty list gives 0.
        at = output.find(line, at);
        if (at == std::string::npos) return at;
    }
    return at;
}

TEST(MenuBotTest, PlaysThroughTheMenuAndOneMatchBackToTheMenuAndExits) {
    ScratchDir dir;
    const ProcessResult run = RunGame("--headless --autoplay --seed 11 --data-dir " + dir.path());
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(
        InOrder(
            run.output,
            {"menu bot: panel settingsVLG is open", "menu bot: panel playerProfilePanel is open",
             "menu bot: panel environmentsPanel is open", "menu bot: panel difficultyVLG is open",
             "menu bot: panel levelPanel is open", "menu bot: level page 13/13",
             "menu bot: level page 1/13", "menu bot: tapping StageButton 0",
             "menu bot: the match started", "menu bot: tapping MenuBtn",
             "menu bot: back in the menu", "menu bot: done"}),
        std::string::npos)
        << run.output;
    const ProcessResult prefs = RunGame("prefs --data-dir " + dir.path());
    // The profile is JSON text stored as a string inside the listing's own JSON, so its quotes
    // arrive escaped and the literal has to match a backslash before each quote.
    EXPECT_NE(prefs.output.find("\\\"gamePlayed\\\":1"), std::string::npos) << prefs.output;
    // Level 1 won: its first win paid and level 2 opened.
    EXPECT_NE(prefs.output.find("\"key\": \"unlockedLevelIndex\",\n        \"type\": \"int\",\n"
                                "        \"value\": 1\n"),
              std::string::npos)
        << prefs.output;
}

#ifdef NEONHOCKEY_DEVTOOLS
// Day 2 of a streak with day 1 never claimed: the bot taps both claims, then plays on as before.
TEST(MenuBotTest, ClaimsEveryClaimableDailyRewardFirst) {
    ScratchDir dir;
    // These two short launches only prepare the shared directory; the launch on 2027-03-03 then
    // finds Day 1 and Day 2 to claim, with Day 3 still closed.
    for (const char* date : {"2027-03-01", "2027-03-02"}) {
        ASSERT_EQ(RunGame(std::string("--headless --frames 3 --date ") + date + " --data-dir " +
                          dir.path())
                      .code,
                  0);
    }
    const ProcessResult run =
        RunGame("--headless --autoplay --seed 5 --date 2027-03-03 --data-dir " + dir.path());
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(InOrder(run.output, {"menu bot: tapping DailyBtn", "menu bot: tapping Claim of Day 1",
                                   "menu bot: tapping Claim of Day 2",
                                   "menu bot: tapping BackBtn of DailyRewardsPanel",
                                   "menu bot: tapping SettingsBtn", "menu bot: done"}),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("tapping Claim of Day 3"), std::string::npos) << "not due yet";
    const ProcessResult prefs = RunGame("prefs --data-dir " + dir.path());
    EXPECT_NE(prefs.output.find("[true,true,false,false,false,false,false]"), std::string::npos)
        << prefs.output;
}
#endif

TEST(MenuBotTest, DirectMatchesOnOneDataDirectoryAddUpInTheProfile) {
    ScratchDir dir;
    // The launches run one after another, so a final count of 3 needs each of them to build on the
    // profile the one before it stored.
    for (int run = 0; run < 3; ++run) {
        const ProcessResult match = RunGame("--match --autoplay --headless --seed " +
                                            std::to_string(run + 1) + " --data-dir " + dir.path());
        ASSERT_EQ(match.code, 0) << match.output;
    }
    const ProcessResult prefs = RunGame("prefs --data-dir " + dir.path());
    EXPECT_NE(prefs.output.find("\\\"gamePlayed\\\":3"), std::string::npos) << prefs.output;
}

TEST(MenuBotTest, WithoutADisplayThePlainGameIsTheMenuBotsDemo) {
    ScratchDir dir;
    // Neither --headless nor --autoplay is given, so this depends on the test environment having
    // no display.
    const ProcessResult run = RunGame("--seed 5 --data-dir " + dir.path());
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("menu bot: done"), std::string::npos) << run.output;
}

TEST(MenuBotTest, PanelOpensTheMenuOnThatPanelForAScreenshot) {
    ScratchDir dir;
    const std::string shot = dir.path() + "/settings.png";
    const ProcessResult run = RunGame("--panel settingsVLG --headless --frames 10 --screenshot " +
                                      shot + " --data-dir " + dir.path());
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("menu: panel settingsVLG"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace app
