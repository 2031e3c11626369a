/*
 * Checks what a finished cup match does to the screen, the cup record, the player profile and the
 * store. SetUp builds a fresh run of cup 0 and loads the real cup match scene, and the tests then
 * drive the UiManager found there by calling ShowGameStatus, invoking the next button or raising
 * the ad flags. Results are read back from the shared GameValues and PlayerPrefs, so expected JSON
 * is compared with what is in memory at that moment. The last test leaves the cup scene for a
 * free-play match to show that a replay there does not touch the cup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/tournament/CupTestSupport.h"
#include "game/tournament/Tournament.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// A null reference counts as not shown, and so does an active object under an inactive parent,
// because the whole hierarchy is asked.
bool Shown(const engine::ObjectRef& object) {
    return object && object->activeInHierarchy();
}

template <class T>
bool Shown(const engine::Ref<T>& component) {
    return component && component->gameObject().activeInHierarchy();
}

// The mean colour of the pixels within `radius` of (cx, cy).
engine::Color MeanInCircle(const engine::Texture& texture, int cx, int cy, int radius) {
    engine::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    int count = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Pixels exactly on the rim count: radius 1 takes the centre and its four direct
            // neighbours, five pixels in all.
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
            const engine::Color c = texture.GetPixel(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++count;
        }
    }
    // The centre pixel passes for any radius from 0 up, so the fallback to 1 matters just for a
    // negative radius, where it avoids dividing by zero.
    const float n = static_cast<float>(count > 0 ? count : 1);
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

// The caption is expected on the button's first child, so the button must have one; a child
// without a Text gives an empty label.
std::string Label(const engine::Ref<engine::Button>& button) {
    const engine::Transform& t = button->transform();
    const auto* text = t.GetChild(0)->gameObject().GetComponent<engine::Text>();
    return text != nullptr ? text->text : "";
}

// The end of a cup match on the real cup match scene: the cup's match-end step, then the panel's
// way on (the next cup screen) or out (the run over).
class CupMatchEndTest : public ::testing::Test {
protected:
    // The order matters: the mode and the run are in place before the scene loads, so the scene
    // starts on a cup match. The UiManager is fetched last because it belongs to the loaded scene.
    void SetUp() override {
        GameValues.gameMode = 1;
        testing::UseCup(0);
        Tournament::LoadCups();
        ASSERT_TRUE(Tournament::CreateRun(0));
        harness.LoadScene(kCupMatchScene);
        ASSERT_TRUE(harness.RunUntilTableReady());
        ui = UiManager::Instance();
        ASSERT_NE(ui, nullptr);
    }

    // Looks the record up again on each call, so checks made after a run is created, ended or
    // turned back read the current state.
    CupInfo& Cup() { return GameValues.cupInfos[0]; }

    support::GameHarness harness;
    // Not owned. It points at the manager of the scene loaded in SetUp, so after loading another
    // scene use the static members or fetch the instance again.
    UiManager* ui = nullptr;
};

TEST_F(CupMatchEndTest, TheFlagsOfBothTeamsAreOnThePaddlesInsideTheCasing) {
    struct Paddle {
        const char* name;
        int flag;
        const engine::Material& made;
    };
    for (const Paddle& p : {Paddle{"PlayerRed", Cup().playerFlagId, ui->PlayerFlagMat},
                            Paddle{"PlayerBlue", Cup().opponentFlagId, ui->OpponentFlagMat}}) {
        SCOPED_TRACE(p.name);
        const auto* renderer =
            engine::GameObject::Find(p.name)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        const auto& flag = GameValues.flagSprites[static_cast<size_t>(p.flag)];
        const engine::Texture& drawn = *renderer->sprite->texture();
        EXPECT_EQ(renderer->sprite->name(), flag->name());
        EXPECT_NEAR(renderer->sprite->worldSize().x, 1.2f, 1e-4f) << "the paddle's own size";
        // The flag's middle square inside a disc: the same colours on average, nothing in the
        // corners.
        const engine::Texture& source = *flag->texture();
        const int side = std::min(source.width(), source.height());
        // A third of the disc's width is this much of the square's side (the disc spans 0.86).
        const int reach = static_cast<int>(static_cast<float>(side) / 3.0f / 0.86f + 0.5f);
        // The two circles must cover the same part of the picture although the textures differ in
        // size. With a square side of 256, reach is 256 / 3 / 0.86 + 0.5, cut to 99 pixels.
        const engine::Color inFlag =
            MeanInCircle(source, source.width() / 2, source.height() / 2, reach);
        const engine::Color inDisc =
            MeanInCircle(drawn, drawn.width() / 2, drawn.height() / 2, drawn.width() / 3);
        EXPECT_NEAR(inDisc.r, inFlag.r, 0.05f);
        EXPECT_NEAR(inDisc.g, inFlag.g, 0.05f);
        EXPECT_NEAR(inDisc.b, inFlag.b, 0.05f);
        // Two opposite corners, one pixel in from the edges, must be fully transparent; an uncut
        // square flag would fail here.
        EXPECT_EQ(drawn.GetPixel(1, 1).a, 0.0f);
        EXPECT_EQ(drawn.GetPixel(drawn.width() - 2, drawn.height() - 2).a, 0.0f);
        EXPECT_EQ(renderer->material.look, engine::MaterialLook::FlagWithCasing);
        EXPECT_EQ(renderer->material.mainTexture(), renderer->sprite->texture());
        ASSERT_NE(ui->flagCasingSprite, nullptr);
        EXPECT_EQ(renderer->material.GetTexture("_OtherTex"), ui->flagCasingSprite->texture());
        EXPECT_EQ(renderer->material.GetFloat("_Blend"), 1.0f);
        EXPECT_EQ(p.made.mainTexture(), renderer->sprite->texture());
    }
    // With equal ids the loop above could not tell the two paddles' flags apart if they were
    // swapped.
    EXPECT_NE(Cup().playerFlagId, Cup().opponentFlagId);
}

TEST_F(CupMatchEndTest, TheRoundAndTheOutcomeChooseTheWayOnOrOut) {
    enum Standing { Any, Qualifies, Out };
    struct Case {
        const char* what;
        int matchId;  // before the match
        Standing standing;
        // The computer's score comes first, as in ShowGameStatus, so 3, 4 is a win for the player.
        int ai, player;
        const char* next;  // the label of NextBtn, or null when the run is over
        // Written as the match's number in the run plus 3 for a win, 2 for a draw or 1 for a loss:
        // a semi-final won has matchId 4 and gives 5 + 3 = 8.
        int xp;
    };
    const Case cases[] = {
        {"first group match won", 0, Any, 1, 3, "Show Group", 1 + 3},
        {"second group match drawn", 1, Any, 2, 2, "Show Group", 2 + 2},
        {"second group match lost", 1, Any, 2, 0, "Show Group", 2 + 1},
        {"third group match lost but through", 2, Qualifies, 1, 0, "Show KnockOut", 3 + 1},
        {"third group match won but out", 2, Out, 0, 1, nullptr, 3 + 3},
        {"quarter-final won", 3, Any, 0, 2, "Show KnockOut", 4 + 3},
        {"quarter-final lost", 3, Any, 2, 1, nullptr, 4 + 1},
        {"semi-final won", 4, Any, 3, 4, "Show KnockOut", 5 + 3},
        {"semi-final lost", 4, Any, 1, 0, nullptr, 5 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case, since the one before has either moved on a match or been
        // blanked. The group reference below must be taken after this.
        ASSERT_TRUE(Tournament::CreateRun(0));
        Cup().matchId = c.matchId;
        auto& groupA = Cup().groupInfos[0].teamInfos;
        // Two rounds already played: far ahead, or far behind with every other team ahead.
        if (c.standing == Qualifies) groupA[0].points = 6, groupA[0].goalDifference = 10;
        if (c.standing == Out) {
            for (size_t t = 1; t < 4; ++t) groupA[t].points = 6;
        }
        // A streak of 2 separates the two counters: a win takes both to 3, while a draw or a loss
        // resets the current one to 0 and leaves the best at 2.
        PlayerProfile before;
        before.currentWinStreak = 2;
        before.bestWinStreak = 2;
        GameValues.playerProfile = before;

        ui->ShowGameStatus(c.ai, c.player);

        const bool won = c.player > c.ai;
        const bool lost = c.player < c.ai;
        const bool out = c.next == nullptr;
        EXPECT_TRUE(GameValues.pause);
        EXPECT_FALSE(Shown(ui->CanvasGame));
        EXPECT_TRUE(Shown(ui->CanvasRestart));
        EXPECT_EQ(Shown(ui->WinTxt), won);
        EXPECT_EQ(Shown(ui->LoseTxt), lost);
        EXPECT_EQ(Shown(ui->DrawTxt), !won && !lost);
        EXPECT_FALSE(Shown(ui->RestartBtn));
        EXPECT_FALSE(Shown(ui->WatchVideoTxt));
        EXPECT_EQ(Shown(ui->NextBtn), !out);
        // The guard is needed because next is null when the run is over, and a string must not be
        // compared with a null pointer.
        if (!out) {
            EXPECT_EQ(Label(ui->NextBtn), c.next);
        }
        EXPECT_EQ(Shown(ui->MenuBtn), out);
        EXPECT_EQ(Shown(ui->CupLoseTxt), out);
        EXPECT_EQ(Cup().myTeam.empty(), out) << "a run that is over leaves a blank record";
        if (!out) {
            EXPECT_EQ(Cup().matchId, c.matchId + 1);
        }
        // Compared after the step, so the store must hold the advanced record or, for a run that
        // is over, the blanked one.
        EXPECT_EQ(PlayerPrefs::GetString("leagueData"),
                  JsonHelper::ToJson(GameValues.cupInfos, true));

        const PlayerProfile& p = GameValues.playerProfile;
        EXPECT_EQ(p.gamePlayed, 1);
        EXPECT_EQ(p.xp, c.xp);
        EXPECT_EQ(p.gamesWon, won ? 1 : 0);
        EXPECT_EQ(p.gamesLost, lost ? 1 : 0);
        EXPECT_EQ(p.currentWinStreak, won ? 3 : 0);
        EXPECT_EQ(p.bestWinStreak, won ? 3 : 2);
        EXPECT_EQ(PlayerPrefs::GetString("profile"), engine::JsonUtility::ToJson(p));
    }
}

TEST_F(CupMatchEndTest, NextLeavesForTheMenuAskingItForTheCupScreen) {
    ui->ShowGameStatus(0, 1);
    ASSERT_TRUE(Shown(ui->NextBtn));
    ui->NextBtn->onClick.Invoke();
    // Checked before any frame runs, because the menu clears this flag once it has started and
    // opened the cup's panels.
    EXPECT_TRUE(GameValues.groupTableState);
    EXPECT_FALSE(GameValues.pause);
    harness.Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
}

TEST_F(CupMatchEndTest, AReplayPutsTheCupBackAsItWasBeforeTheMatchButNeverFromFreePlay) {
    const std::string before = engine::JsonUtility::ToJson(Cup());
    ui->ShowGameStatus(0, 1);
    ASSERT_EQ(Cup().matchId, 1);
    // A replay is requested through these two static flags, which are picked up while frames run,
    // hence the frames before the checks.
    UiManager::adsWatched = true;
    UiManager::adsClosed = true;
    harness.Frames(3);
    EXPECT_FALSE(UiManager::adsWatched);
    // The whole record is compared as JSON, so points and goal difference must return along with
    // matchId, which goes from 1 back to 0.
    EXPECT_EQ(engine::JsonUtility::ToJson(Cup()), before);
    EXPECT_EQ(PlayerPrefs::GetString("leagueData"), JsonHelper::ToJson(GameValues.cupInfos, true));
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kCupMatchScene);

    // The run goes on; then a free-play match is replayed with the cup's old snapshot about.
    Tournament::MatchEnd();
    const std::string stored = PlayerPrefs::GetString("leagueData");
    GameValues.gameMode = 0;
    harness.LoadScene(kMatchScene);
    ASSERT_TRUE(harness.RunUntilTableReady());
    // This snapshot has matchId 0 while the live cup stands at 1, so a replay that wrongly
    // restored it would show up in the check below.
    GameValues.cupInfoJSON = before;
    UiManager::adsWatched = true;
    UiManager::adsClosed = true;
    harness.Frames(3);
    EXPECT_EQ(Cup().matchId, 1) << "the cup is not turned back";
    EXPECT_EQ(PlayerPrefs::GetString("leagueData"), stored);
}

}  // namespace
}  // namespace game
