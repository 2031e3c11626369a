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
    EXPECT_NE(prefs.output.find("\\\"gamePlayed\\\":1"), std::string::npos) << prefs.output;
    // Level 1 won: its first win paid and level 2 opened.
    EXPECT_NE(prefs.output.find("\"key\": \"unlockedLevelIndex\",\n        \"type\": \"int\",\n"
                                "        \"value\": 1\n"),
              std::string::npos)
        << prefs.output;
}

TEST(MenuBotTest, DirectMatchesOnOneDataDirectoryAddUpInTheProfile) {
    ScratchDir dir;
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
