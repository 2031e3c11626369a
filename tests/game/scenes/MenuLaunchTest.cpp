/*
 * Drives the game from the menu, or from a direct start, into a match and checks what arrives
 * there. TapThrough presses named buttons until the match scene's table is ready, and FinishMatch
 * then ends a running match as a loss. The tests compare GameValues, the state shared in memory,
 * and PlayerPrefs, the stored state, with what the taps and results should have left in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/devtools/DirectMatch.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using engine::SceneManager;
using menutest::Shown;
using menutest::Tap;

// Taps its way from the process start to a running match, as a new player would.
void TapThrough(support::GameHarness& harness, const std::vector<std::string>& buttons) {
    for (const std::string& button : buttons) {
        // Checked before each tap, so a list that goes on after the match has started fails at the
        // first button too many, which the message names.
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), kMenuScene) << button;
        ASSERT_TRUE(Tap(harness, button)) << button << " is not on " << Shown();
    }
    harness.Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), kMatchScene);
    // The taps' last frames may already have built the table.
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.isGameLoading; }, 600));
}

TEST(MenuLaunchTest, QuickPlayTappedFromBootStartsAMatchOnTheNeutralTable) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    // A stored choice other than 0, so that the mapDataIndex of 0 expected below cannot be this
    // value carried over.
    PlayerPrefs::SetInt("MapContainer SelectedBtnIndex", 6);  // quick play ignores the layout
    TapThrough(harness, {"PlayBtn", "Env 3", "OnePlayerBtn", "HardBtn"});
    EXPECT_EQ(GameValues.gameMode, 0);
    EXPECT_FALSE(GameValues.isLevelGame);
    EXPECT_FALSE(GameValues.IsMultiplayer);
    EXPECT_EQ(GameValues.Difficulty, GameValues::Difficulties::Hard);
    EXPECT_EQ(GameValues.envSpriteNum, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("EnvContainer SelectedBtnIndex"), 3);
    EXPECT_EQ(GameValues.mapDataIndex, 0);
    EXPECT_EQ(GameValues.numOfMapFeatureObj, 0);
    EXPECT_EQ(GameValues.sceneIndexToLoad, kMatchScene);
}

TEST(MenuLaunchTest, FreePlayTappedFromBootPlaysTheChosenLayoutAndTwoPlayersNeedNoDifficulty) {
    support::GameHarness harness;
    PlayerPrefs::SetInt("earnedCoinAmount", 500);
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    // Free play chooses in the shop: layout 2 is bought, then tapped again to choose it.
    for (const char* button : {"FreePlayBtn", "MapBtn", "MapItem 2", "BuyBtn", "MapItem 2"})
        ASSERT_TRUE(Tap(harness, button)) << button << " is not on " << Shown();
    EXPECT_EQ(PlayerPrefs::GetInt("MapContainer SelectedBtnIndex"), 2);
    // No button tapped after this sets a difficulty, so the value has to come through the start of
    // the match unchanged.
    GameValues.Difficulty = GameValues::Difficulties::Medium;
    TapThrough(harness, {"NextBtn", "TwoPlayersBtn"});
    EXPECT_TRUE(GameValues.IsMultiplayer);
    EXPECT_EQ(GameValues.mapDataIndex, 2);
    EXPECT_EQ(GameValues.Difficulty, GameValues::Difficulties::Medium) << "the last one stays";
}

// Ends the running match as a loss and waits for its result to be stored.
void FinishMatch(support::GameHarness& harness) {
    UiManager* ui = UiManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->ShowRestartCanvas(true);
    // The canvas may come up some steps after the call, so it is polled; the reference is tested
    // for null before activeSelf is asked.
    ASSERT_TRUE(harness.RunUntil(
        [ui] { return ui->CanvasRestart.get() != nullptr && ui->CanvasRestart->activeSelf(); },
        600));
}

TEST(MenuLaunchTest, DirectMatchesContinueTheStoredProgress) {
    support::GameHarness harness;
    // Amounts that lost matches must leave alone; they are compared again after the third run.
    PlayerPrefs::SetInt("earnedCoinAmount", 120);
    PlayerPrefs::SetInt("unlockedLevelIndex", 9);
    for (int run = 0; run < 3; ++run) {
        GameContext::Reset();  // each direct match is a process of its own
        DirectMatch match;
        match.layout = 0;
        match.obstacles = 0;
        StartDirectMatch(match);
        harness.Frames(1);
        ASSERT_TRUE(harness.RunUntilTableReady());
        FinishMatch(harness);
    }
    // Read from the store, not from GameValues: each run has to load the count saved by the one
    // before, going 0, 1, 2, 3. A run starting from a blank profile would leave 1 here.
    const auto stored =
        engine::JsonUtility::FromJson<PlayerProfile>(PlayerPrefs::GetString("profile"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->gamePlayed, 3);
    EXPECT_EQ(stored->gamesLost, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 120);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockedLevelIndex"), 9);
}

TEST(MenuLaunchTest, TheMatchsMenuButtonReturnsToTheMainPanelWithTheResultCounted) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    TapThrough(harness, {"PlayBtn", "Env 0", "OnePlayerBtn", "EasyBtn"});
    FinishMatch(harness);
    ASSERT_TRUE(Tap(harness, "MenuBtn"));
    ASSERT_TRUE(harness.RunUntil(
        [] { return SceneManager::GetActiveScene().buildIndex() == kMenuScene; }, 600));
    harness.Frames(2);
    EXPECT_EQ(Shown(), "mainVLG");
    EXPECT_EQ(GameValues.playerProfile.gamePlayed, 1);
    ASSERT_TRUE(Tap(harness, "ProfileBtn"));
    harness.Frames(1);
    // The one counted match was a loss, so the wins shown stay at 0.
    EXPECT_EQ(engine::GameObject::Find("gamesWon")->GetComponent<engine::Text>()->text,
              "Games Won: 0");
}

}  // namespace
}  // namespace game
