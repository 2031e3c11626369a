#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/ScoreScript.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/BracketLine.h"
#include "game/screens/CanvasCupPanel.h"
#include "game/screens/LeagueFixture.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/state/PlayerProfile.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using menutest::Menu;

// The menu with a run of a cup whose group stage is over, the player's team at position p of
// group A.
class CupBracketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);  // the menu start has run
    }

    CupInfo& Cup() { return GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)]; }

    void StartCup(int league, int p) {
        GameValues.leagueId = league;
        GameValues.leagueName = GameValues::cupNames[static_cast<size_t>(league)];
        Tournament::LoadCups();
        FlagList::LoadFlags(GameValues.leagueName);
        ASSERT_TRUE(Tournament::CreateRun(0));
        while (Cup().matchId < 3) {
            ScoreScript::EnterGroupResult(Cup(), Cup().matchId, 2, 0);
            Tournament::MatchEnd();
        }
        auto& group = Cup().groupInfos[0].teamInfos;
        auto mine = std::find_if(group.begin(), group.end(),
                                 [&](const TeamInfo& t) { return t.teamName == Cup().myTeam; });
        ASSERT_NE(mine, group.end());
        std::iter_swap(mine, group.begin() + p);
        // Points that keep this order whenever the rules rank the group again.
        for (size_t i = 0; i < group.size(); ++i) group[i].points = 30 - 10 * static_cast<int>(i);
    }

    LeagueFixture& Open(const char* panel) {
        Menu()->CallOperation("OpenVLG", std::string(panel));
        harness.Frames(2);
        GameObject* object = Menu()->PanelByName(panel);
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<LeagueFixture>();
    }

    static GameObject& SlotOf(LeagueFixture& fixture, int column, const char* half, int slot) {
        GameObject* half_ = &fixture.Column(column)->transform().Find(half)->gameObject();
        return *LeagueFixture::Slots(*half_)[static_cast<size_t>(slot)];
    }

    support::GameHarness harness;
};

struct PairingCase {
    int p;
    const char* half;   // where the player's pairing is drawn
    int playerSlot;     // the player's slot in that half
    int opponentGroup;  // the opponent's group and its position there
    int opponentPosition;
};

TEST_F(CupBracketTest, ThePlayersPairingShowsInItsHalfWithTheFlagEnlargedAndGlowing) {
    // p = 0: A1 - C2 heads the top half; p = 1: C1 - A2 heads the bottom half.
    for (const PairingCase c :
         {PairingCase{0, "Top", 0, 2, 1}, PairingCase{1, "Bottom", 1, 2, 0}}) {
        SCOPED_TRACE(c.p);
        StartCup(0, c.p);
        LeagueFixture& fixture = Open("leagueFixture");
        ASSERT_EQ(menutest::Shown(), "leagueFixture");
        EXPECT_EQ(fixture.matchNumber, 3);
        const TeamInfo& me = Cup().groupInfos[0].teamInfos[static_cast<size_t>(c.p)];
        const TeamInfo& opponent = Cup()
                                       .groupInfos[static_cast<size_t>(c.opponentGroup)]
                                       .teamInfos[static_cast<size_t>(c.opponentPosition)];
        EXPECT_EQ(Cup().opponentFlagId, opponent.teamId);

        int enlarged = 0;
        for (const char* half : {"Top", "Bottom"}) {
            for (int s = 0; s < 4; ++s) {
                engine::Image* flag = LeagueFixture::FlagImage(SlotOf(fixture, 0, half, s));
                ASSERT_TRUE(flag->gameObject().activeSelf()) << half << s;
                if (flag->transform().localScale().x > 1.0f) ++enlarged;
            }
        }
        EXPECT_EQ(enlarged, 1);
        engine::Image* mine = LeagueFixture::FlagImage(SlotOf(fixture, 0, c.half, c.playerSlot));
        EXPECT_FLOAT_EQ(mine->transform().localScale().x, LeagueFixture::kPlayerFlagScale);
        EXPECT_EQ(mine->sprite, GameValues.flagSprites[static_cast<size_t>(me.teamId)]);
        EXPECT_EQ(mine->material.look, engine::MaterialLook::BlurredHighlight);
        EXPECT_EQ(mine->material.GetColor("_Color"), (engine::Color{0.0f, 1.0f, 1.0f, 1.0f}));
        EXPECT_FLOAT_EQ(mine->material.GetFloat("_Intensity"), 4.0f);
        engine::Image* theirs =
            LeagueFixture::FlagImage(SlotOf(fixture, 0, c.half, 1 - c.playerSlot));
        EXPECT_EQ(theirs->sprite, GameValues.flagSprites[static_cast<size_t>(opponent.teamId)]);
        // Every first-round pairing is known, so every line of the first column is lit; the
        // semi-finals are still to come.
        for (const char* half : {"Top", "Bottom"}) {
            for (int column : {0, 1}) {
                GameObject& lines =
                    fixture.Column(column)->transform().Find(half)->GetChild(1)->gameObject();
                for (auto* line : lines.GetComponentsInChildren<BracketLine>(true))
                    EXPECT_EQ(line->lit(), column == 0) << half << column;
            }
        }
        Menu()->CallOperation("OnBackButton");
        harness.Frames(2);
    }
}

TEST_F(CupBracketTest, ReopeningTheFixtureDrawsTheOthersAgainButNeverThePlayersSlot) {
    StartCup(0, 1);
    // The quarter-final won: the player's team waits in the semi-finals at its slot p.
    Tournament::PrepareKnockoutRound();
    ScoreScript::AdvancePlayerTeam(Cup(), 3);
    Tournament::MatchEnd();
    ASSERT_EQ(Cup().matchId, 4);
    const TeamInfo mine = Cup().semiFinalTeams[1];
    ASSERT_EQ(mine.teamName, Cup().myTeam);

    std::set<std::string> finalists;
    for (int open = 0; open < 12; ++open) {
        LeagueFixture& fixture = Open("leagueFixture");
        ASSERT_EQ(Cup().finalTeams.size(), 2u);
        EXPECT_TRUE(Cup().finalTeams[1].teamName.empty()) << "the player's final slot was drawn";
        EXPECT_EQ(engine::JsonUtility::ToJson(Cup().semiFinalTeams[1]),
                  engine::JsonUtility::ToJson(mine));
        finalists.insert(Cup().finalTeams[0].teamName);
        // The semi-final column shows the player in the bottom half, enlarged.
        engine::Image* flag = LeagueFixture::FlagImage(SlotOf(fixture, 1, "Bottom", 0));
        EXPECT_EQ(flag->sprite, GameValues.flagSprites[static_cast<size_t>(mine.teamId)]);
        EXPECT_FLOAT_EQ(flag->transform().localScale().x, LeagueFixture::kPlayerFlagScale);
        EXPECT_EQ(Cup().opponentFlagId, Cup().semiFinalTeams[3].teamId);
        Menu()->CallOperation("OnBackButton");
        harness.Frames(2);
    }
    // The top half's semi-final was drawn again each time: both of its teams got through.
    EXPECT_EQ(finalists.size(), 2u);
}

TEST_F(CupBracketTest, SteppingOverAKnockoutRoundCarriesThePlayersTeamOn) {
    StartCup(4, 0);
    GameObject* panel = Menu()->PanelByName("worldCupFixture");
    Open("worldCupFixture");
    Menu()->CallOperation("OnFixturePlay");
    EXPECT_EQ(Cup().matchId, 4);
    ASSERT_EQ(Cup().quarterFinalTeams.size(), 8u);
    EXPECT_EQ(Cup().quarterFinalTeams[0].teamName, Cup().myTeam);
    // The quarter-final is prepared at once: the player meets the winner of B1 - D2.
    EXPECT_EQ(Cup().opponentFlagId, Cup().quarterFinalTeams[2].teamId);
    EXPECT_FALSE(Cup().quarterFinalTeams[2].teamName.empty());
    EXPECT_EQ(panel->GetComponent<LeagueFixture>()->matchNumber, 4);
    // Stored at once, as the rest of the run is.
    const auto all = JsonHelper::FromJson<CupInfo>(engine::PlayerPrefs::GetString("leagueData"));
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[4].matchId, 4);
}

// The cup-won panel of the cup match scene.
class CupWonPanelTest : public CupBracketTest {};

TEST_F(CupWonPanelTest, ShowingThePanelCountsTheCupOnceAndOpensTheNext) {
    StartCup(3, 0);
    GameValues.gameMode = 1;
    harness.LoadScene(kCupMatchScene);
    ASSERT_TRUE(harness.RunUntilTableReady());
    harness.Frames(300);  // past the countdown, which lifts the pause when it ends
    const auto* score = GameObject::FindObjectOfType<ScoreScript>();
    GameObject* panel = score->canvasCup.get();
    ASSERT_NE(panel, nullptr);
    const int wins = GameValues.playerProfile.numberOfCupWins[3];
    for (int shown = 0; shown < 2; ++shown) {
        panel->SetActive(true);
        harness.Frames(3);
        panel->SetActive(false);
        harness.Frames(1);
    }
    panel->SetActive(true);
    harness.Frames(1);
    EXPECT_TRUE(GameValues.pause);
    EXPECT_EQ(GameValues.playerProfile.numberOfCupWins[3], wins + 1);
    EXPECT_FALSE(GameValues.cupInfos[4].locked);
    PlayerProfile stored;
    ASSERT_TRUE(
        engine::JsonUtility::FromJsonOverwrite(engine::PlayerPrefs::GetString("profile"), stored));
    EXPECT_EQ(stored.numberOfCupWins[3], wins + 1);
    const auto* text = panel->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "European Cup Achieved!");

    // The trophy's light: up from the lower limit to the upper one within 0.2 s, back after 0.8 s.
    auto* cup = panel->GetComponent<CanvasCupPanel>();
    auto* trophy = panel->transform().GetChild(2)->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(trophy->sprite, cup->cupSprite[3]);
    std::vector<float> light;
    for (int f = 0; f < 120; ++f) {
        harness.Frames(1);
        light.push_back(trophy->material.GetFloat("_Intensity"));
    }
    const auto [low, high] = std::minmax_element(light.begin(), light.end());
    EXPECT_NEAR(*high, 4.0f, 1e-4f);
    EXPECT_NEAR(*low, std::min(cup->materialLowerLimit, cup->materialUpperLimit), 1e-4f);
}

TEST_F(CupWonPanelTest, TheStoreNeverHoldsTheBlankedCupWithoutItsCountedWin) {
    StartCup(0, 0);
    // Through the quarter-final and the semi-final as the player's wins move the team on.
    for (int m = 3; m < 5; ++m) {
        Tournament::PrepareKnockoutRound();
        ScoreScript::AdvancePlayerTeam(Cup(), m);
        Tournament::MatchEnd();
    }
    Tournament::PrepareKnockoutRound();
    ASSERT_EQ(Cup().matchId, 5);
    GameValues.gameMode = 1;
    harness.LoadScene(kCupMatchScene);
    ASSERT_TRUE(harness.RunUntilTableReady());
    auto* score = GameObject::FindObjectOfType<ScoreScript>();
    GameObject* panel = score->canvasCup.get();
    const int wins = GameValues.playerProfile.numberOfCupWins[0];
    // The African Cup's wins in the stored profile; none while no profile is stored.
    auto StoredWins = [] {
        PlayerProfile profile;
        if (!engine::PlayerPrefs::HasKey("profile")) return 0;
        engine::JsonUtility::FromJsonOverwrite(engine::PlayerPrefs::GetString("profile"), profile);
        return profile.numberOfCupWins[0];
    };
    auto stored = [] {
        return JsonHelper::FromJson<CupInfo>(engine::PlayerPrefs::GetString("leagueData"))[0];
    };

    // The final won, the panel not shown yet (a kill now): the stored run still stands at its
    // final, uncounted, and can be played again.
    score->canvasCup = nullptr;
    score->SetPlayerScore(1);
    score->TimerScore();
    EXPECT_TRUE(GameValues.cupInfos[0].myTeam.empty());
    EXPECT_EQ(stored().matchId, 5);
    EXPECT_FALSE(stored().myTeam.empty());
    EXPECT_EQ(StoredWins(), wins);

    // Shown, the panel stores the blank record with the win and the next cup, together.
    panel->SetActive(true);
    harness.Frames(1);
    EXPECT_TRUE(stored().myTeam.empty());
    EXPECT_EQ(stored().matchId, 0);
    EXPECT_EQ(StoredWins(), wins + 1);
    EXPECT_FALSE(
        JsonHelper::FromJson<CupInfo>(engine::PlayerPrefs::GetString("leagueData"))[1].locked);
}

}  // namespace
}  // namespace game
