/*
 * Runs matches to their end on the real match scene and checks the result panel, the rewards, the
 * player profile and the stored progress. StartMatch sets both the GameValues state and the
 * PlayerPrefs keys before loading the scene, and EndMatch then calls ShowRestartCanvas and waits
 * out its delay. Game counts change at once, while outcome, reward and storing follow after the
 * wait, so the order of these steps matters in each test. The remaining tests cover the back key,
 * leaving during that wait and the advertisement panel.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/StageButton.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Level indexes run from 0 to 254, so 254 is the last level in the cases below.
constexpr int kLadder = 255;
constexpr int kBalance = 100;
constexpr int kEndWaitFrames = 2 * 60 + 5;  // the result panel's 2 s of real time, at 60 Hz

// An unset reference counts as hidden, and so does an active panel under an inactive parent.
bool Shown(const engine::ObjectRef& panel) {
    return panel && panel->activeInHierarchy();
}

// Reads the store rather than GameValues, so a change made in memory but never saved shows up as a
// mismatch.
std::vector<int> StoredUnplayed() {
    return JsonHelper::FromJson<int>(PlayerPrefs::GetString("UnplayedLevelsIndex"));
}

// The end of a free-play or level match, on the real match scene with its real result panel.
class MatchScreenTest : public ::testing::Test {
protected:
    // A level (or free play) as the level panel would start it, with its stored progress.
    void StartMatch(bool level, int current, int unlocked, const std::vector<int>& unplayed) {
        // The match scene takes its setup from these globals, so they must be set before
        // LoadScene. They survive from match to match, which is why each one is set again here.
        GameValues.gameMode = 0;
        GameValues.isLevelGame = level;
        GameValues.IsMultiplayer = false;
        GameValues.Difficulty = GameValues::Difficulties::Easy;
        GameValues.totalLevels = kLadder;
        GameValues.currentLevelIndex = current;
        GameValues.unlockedLevelIndex = unlocked;
        // The remainder keeps the map index below maxMaps when there are more levels than maps.
        GameValues.mapDataIndex = current % GameValues.maxMaps;
        GameValues.SetObstacleVariation(0);
        GameValues.goalDeviation = 0;
        GameValues.earnedCoinAmount = kBalance;
        // An empty profile lets the tests compare counters with plain numbers instead of
        // differences.
        GameValues.playerProfile = PlayerProfile{};
        // Memory and store begin with the same balance, so a later difference between them comes
        // from the match.
        PlayerPrefs::SetInt("earnedCoinAmount", kBalance);
        // The stored progress the menu reads back when the match returns to it.
        PlayerPrefs::SetInt("unlockedLevelIndex", unlocked);
        PlayerPrefs::SetString("UnplayedLevelsIndex", JsonHelper::ToJson(unplayed));
        harness.LoadScene(kMatchScene);
        // The manager is fetched once the scene is ready, and again for each match, because
        // loading the scene creates a new one.
        ASSERT_TRUE(harness.RunUntilTableReady());
        ui = UiManager::Instance();
        ASSERT_NE(ui, nullptr);
    }

    // Ends the match and waits until the result panel is up.
    void EndMatch(bool didAiWin) {
        // The flag tells whether the AI won, so EndMatch(false) is a win for the player.
        ui->ShowRestartCanvas(didAiWin);
        ASSERT_TRUE(harness.RunUntil([this] { return Shown(ui->CanvasRestart); }, kEndWaitFrames));
    }

    // -1 when the next-level button is hidden, else the level it opens.
    int NextLevelOffered() const {
        // Hidden and missing buttons both give -1, which cannot be confused with a level because
        // indexes start at 0.
        const StageButton* next = ui->LevelNextBtn.get();
        return next != nullptr && next->gameObject().activeInHierarchy() ? next->id : -1;
    }

    // A missing text gives an empty string, so the comparison fails with a readable message
    // instead of a crash.
    std::string CoinText() const {
        const engine::Text* coins = ui->coinAmountAfterLevelWin.get();
        return coins != nullptr ? coins->text : "";
    }

    support::GameHarness harness;
    UiManager* ui = nullptr;
};

// One finished match: the state before it, then what is expected after it. The unplayed list holds
// the open levels whose first win has not been paid yet.
struct RewardCase {
    const char* what;
    bool level;
    int current;
    int unlocked;
    std::vector<int> unplayed;
    int paid;
    int unlockedAfter;
    std::vector<int> unplayedAfter;
    int nextOffered;  // -1: the button is hidden
    bool popup;
};

TEST_F(MatchScreenTest, AWinPaysOnlyAFirstLevelWinAndOpensTheNextLevel) {
    // A win pays when it is a level match and its index is in the unplayed list. Winning 7 with 7
    // unlocked pays 30, takes 7 out, opens 8 and adds it, so {7} becomes {8}. With 254 unlocked
    // the payment is 6000 and no level is added, so {10, 254} becomes {254}.
    const std::vector<RewardCase> cases = {
        {"free play pays nothing", false, 3, 7, {7}, 0, 7, {7}, -1, false},
        {"a level won before pays nothing but offers the next",
         true,
         3,
         7,
         {7},
         0,
         7,
         {7},
         4,
         false},
        {"the first win of the highest open level pays and opens the next",
         true,
         7,
         7,
         {7},
         30,
         8,
         {8},
         8,
         false},
        {"the first win of the last level pays the big reward; no next level",
         true,
         254,
         254,
         {254},
         6000,
         254,
         {},
         -1,
         true},
        {"with the whole ladder open every first win pays the big reward",
         true,
         10,
         254,
         {10, 254},
         6000,
         254,
         {254},
         11,
         true},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartMatch(c.level, c.current, c.unlocked, c.unplayed);
        EndMatch(false);
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), kBalance + c.paid);
        EXPECT_EQ(GameValues.unlockedLevelIndex, c.unlockedAfter);
        EXPECT_EQ(StoredUnplayed(), c.unplayedAfter);
        EXPECT_EQ(NextLevelOffered(), c.nextOffered);
        // Has to be read right after the panel appears, because the pop-up is gone again after the
        // three seconds that follow.
        EXPECT_EQ(Shown(ui->coinPopupPanel), c.popup);
        // The coin text counts up to the new balance, so it is compared only once the counting has
        // had time to finish.
        harness.Frames(3 * 60);  // the coin counter, and the pop-up's own exit
        EXPECT_EQ(CoinText(), std::to_string(kBalance + c.paid));
        EXPECT_FALSE(Shown(ui->coinPopupPanel)) << "the pop-up hides itself";
    }
}

// A payment that cannot be saved must not appear in memory either. The level stays in the unplayed
// list, which keeps the reward due for a later win.
TEST_F(MatchScreenTest, AFirstWinTheStoreRefusesPaysNothingYetAndStaysUnpaid) {
    StartMatch(true, 7, 7, {7});
    // The path is taken before closing, and the switch to read-only comes after StartMatch because
    // that one still has to write the starting progress.
    const std::string path = PlayerPrefs::Path();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path, PlayerPrefs::Access::ReadOnly));
    EndMatch(false);
    EXPECT_EQ(GameValues.earnedCoinAmount, kBalance) << "the balance follows the store";
    EXPECT_EQ(GameValues.unlockedLevelIndex, 7);
    EXPECT_EQ(GameValues.unplayedLevelsIndex, std::vector<int>{7}) << "it pays the next win";
    // Opened normally again to see what the store really holds, apart from the values in
    // GameValues.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), kBalance);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockedLevelIndex"), 7);
    EXPECT_EQ(StoredUnplayed(), std::vector<int>{7});
}

TEST_F(MatchScreenTest, ALossCountsCloseTheStreakAndOffersTheNextLevelOnlyWhenItIsOpen) {
    struct LossCase {
        int current;
        int unlocked;
        int nextOffered;
    };
    // After losing level 3 with 7 open, level 4 is offered. After losing 7, level 8 would be next
    // but is still locked, and a loss does not open it.
    for (const LossCase& c : {LossCase{3, 7, 4}, LossCase{7, 7, -1}}) {
        SCOPED_TRACE(c.current);
        StartMatch(true, c.current, c.unlocked, {c.unlocked});
        // Chosen so that each rule shows: the running streak of 3 beats the best of 2 and must be
        // kept as the best before it is reset to 0.
        GameValues.playerProfile.gamePlayed = 5;
        GameValues.playerProfile.gamesWon = 4;
        GameValues.playerProfile.currentWinStreak = 3;
        GameValues.playerProfile.bestWinStreak = 2;
        EXPECT_TRUE(engine::ParticleSystem::globalCameraShake) << "goals shake the picture in play";
        EndMatch(true);
        EXPECT_FALSE(engine::ParticleSystem::globalCameraShake) << "and no longer once it is over";
        const PlayerProfile& p = GameValues.playerProfile;
        EXPECT_EQ(p.gamePlayed, 6);
        EXPECT_EQ(p.gamesLost, 1);
        EXPECT_EQ(p.xp, 1);
        EXPECT_EQ(p.currentWinStreak, 0);
        EXPECT_EQ(p.bestWinStreak, 3);
        EXPECT_EQ(NextLevelOffered(), c.nextOffered);
        EXPECT_TRUE(Shown(ui->LoseTxt));
        EXPECT_FALSE(Shown(ui->WinTxt));
        EXPECT_EQ(ui->finalScoreTxt->text, "0 : 0") << "the panel shows the score it ended on";
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), kBalance) << "a loss pays nothing";
        // The profile is read back from its stored JSON, which proves that a loss is saved too.
        // Parsing can fail, so the result is checked before it is used.
        const auto stored =
            engine::JsonUtility::FromJson<PlayerProfile>(PlayerPrefs::GetString("profile"));
        ASSERT_TRUE(stored.has_value());
        // Four wins out of six games, so the rate is worked out after the lost game has been
        // counted.
        EXPECT_FLOAT_EQ(stored->winRate, 4.0f / 6.0f);
    }
}

// The three ends share one match, so the profile keeps growing from case to case. Experience and
// the win counter are therefore compared as differences, while the streak runs on from 1 to 3.
TEST_F(MatchScreenTest, AWinIsWorthMoreExperienceOnAHarderAi) {
    StartMatch(false, 0, 0, {0});
    struct WinCase {
        GameValues::Difficulties difficulty;
        int xp;
        // A pointer to member names the counter that must rise, which lets one loop body check a
        // different field in each case.
        int PlayerProfile::*counter;
    };
    const WinCase cases[] = {{GameValues::Difficulties::Easy, 3, &PlayerProfile::winEasy},
                             {GameValues::Difficulties::Medium, 4, &PlayerProfile::winMedium},
                             {GameValues::Difficulties::Hard, 5, &PlayerProfile::winHard}};
    int streak = 0;
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.xp);
        GameValues.Difficulty = c.difficulty;
        // This must be a copy. A reference would follow the profile as it changes and make each
        // difference 0.
        const PlayerProfile before = GameValues.playerProfile;
        EndMatch(false);
        const PlayerProfile& p = GameValues.playerProfile;
        EXPECT_EQ(p.xp - before.xp, c.xp);
        EXPECT_EQ(p.*c.counter - before.*c.counter, 1);
        EXPECT_EQ(p.currentWinStreak, ++streak);
        EXPECT_EQ(p.bestWinStreak, streak);
        EXPECT_EQ(p.gamesWon, streak);
        EXPECT_TRUE(Shown(ui->WinTxt));
        // EndMatch waits until this canvas is visible. Left active, it would end the next wait at
        // once, before the new outcome is counted.
        ui->CanvasRestart->SetActive(false);  // ready for the next end
    }
}

TEST_F(MatchScreenTest, TheBackKeyResumesFromThePausePanelAndOtherwiseLeavesForTheMenu) {
    StartMatch(false, 0, 0, {0});
    // The game counts as paused during the opening count, so OnPause is tried only after that has
    // cleared.
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 5 * 60));  // after the count
    ui->OnPause();
    EXPECT_TRUE(GameValues.pause);
    EXPECT_TRUE(Shown(ui->CanvasPause));
    EXPECT_FALSE(Shown(ui->CanvasGame));
    harness.PressBack();
    harness.Frames(2);  // the release is reported in the frame after the press
    EXPECT_FALSE(GameValues.pause);
    EXPECT_FALSE(Shown(ui->CanvasPause));
    EXPECT_TRUE(Shown(ui->CanvasGame));
    // The first press only closes the pause panel, so the match scene is still active. The second
    // press, with no pause panel open, leaves for the menu.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMatchScene);
    harness.PressBack();
    harness.Frames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
}

// Leaving during the 2 s wait abandons the rest of the end: no outcome, no reward, no store;
// the game already counted stays in memory for the next store of the profile.
TEST_F(MatchScreenTest, LeavingDuringTheEndWaitAbandonsTheOutcomeAndTheReward) {
    StartMatch(true, 7, 7, {7});
    // Makes sure no profile is stored at the start, or its absence at the end would prove nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("profile"));
    ui->ShowRestartCanvas(false);
    // 30 frames are half a second, well inside the 2 s wait.
    harness.Frames(30);
    harness.PressBack();
    // Longer than what is left of the wait, so an end that had survived the scene change would
    // have paid by now.
    harness.Frames(kEndWaitFrames);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
    // The game is counted as soon as the end begins, the win only after the wait, which leaves 1
    // played and 0 won.
    EXPECT_EQ(GameValues.playerProfile.gamePlayed, 1);
    EXPECT_EQ(GameValues.playerProfile.gamesWon, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("profile"));
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), kBalance);
    EXPECT_EQ(GameValues.unlockedLevelIndex, 7);
}

TEST_F(MatchScreenTest, TheAdvertisementPanelShowsItsSpinnerOrItsErrorWithAWayBack) {
    StartMatch(false, 0, 0, {0});
    // Reads the child's own flag, and a child that does not exist counts as hidden.
    auto child = [this](const char* name) {
        engine::Transform* t = ui->adLoadingPanel->transform().Find(name);
        return t != nullptr && t->gameObject().activeSelf();
    };
    EXPECT_FALSE(Shown(ui->adLoadingPanel));
    // Two events work together: the first shows the panel, the second picks its content, with
    // false for the spinner and true for the error with its Back button.
    UiManager::OnSetAdLoadingPanel().Raise(true);
    UiManager::SetLoadingPanelResources().Raise(false);
    EXPECT_TRUE(Shown(ui->adLoadingPanel));
    EXPECT_TRUE(child("LoadingHalfCircle"));
    EXPECT_FALSE(child("ErrorObj"));
    EXPECT_FALSE(child("Back"));
    UiManager::SetLoadingPanelResources().Raise(true);
    EXPECT_FALSE(child("LoadingHalfCircle"));
    EXPECT_TRUE(child("ErrorObj"));
    ASSERT_TRUE(child("Back"));
    // The click handler is invoked directly, so this checks what the button is wired to and not
    // whether a touch reaches it.
    ui->adLoadingPanel->transform()
        .Find("Back")
        ->gameObject()
        .GetComponent<engine::Button>()
        ->onClick.Invoke();
    EXPECT_FALSE(Shown(ui->adLoadingPanel));
}

}  // namespace
}  // namespace game
