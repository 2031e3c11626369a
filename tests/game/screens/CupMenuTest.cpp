#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/i18n/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/devtools/MenuBot.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/GroupTable.h"
#include "game/screens/LeagueBtn.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameValues.h"
#include "game/tournament/FlagList.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using menutest::Menu;
using menutest::Shown;
using menutest::Tap;

engine::Text* TextOf(const std::string& object) {
    GameObject* o = GameObject::Find(object);
    return o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
}

engine::Image* RowFlag(int row) {
    engine::Transform* list = Menu()->groupTable->transform().Find(GroupTable::kGroupList);
    return list->GetChild(row)->GetChild(0)->gameObject().GetComponent<engine::Image>();
}

std::vector<std::string> History() {
    std::vector<std::string> names;
    for (const auto& panel : Menu()->menuHistory)
        names.push_back(panel.get() != nullptr ? panel->name() : "(none)");
    return names;
}

class CupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);
        // The daily reward would pop up over the cup panels after 3 s.
        StopDailyPopUp();
    }
    void StopDailyPopUp() {
        MenuManager* menu = Menu();
        ASSERT_NE(menu, nullptr);
        if (menu->dailyBonusPopUpCorotuine.valid()) {
            menu->StopCoroutine(menu->dailyBonusPopUpCorotuine);
            menu->dailyBonusPopUpCorotuine = {};
        }
    }
    // A menu start as after a match or a new launch, with the store as it is.
    void ReloadMenu() {
        harness.LoadScene(kMenuScene);
        harness.Frames(2);
        StopDailyPopUp();
    }
    void OpenCups() {
        PlayerPrefs::SetInt("unlockedLevelIndex", LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR);
        ReloadMenu();
        ASSERT_TRUE(Tap(harness, "LeagueBtn"));
        ASSERT_EQ(Shown(), "leagueVLG");
    }
    // From the cup menu: the cup, then its first team.
    void StartRun(int cup) {
        GameValues.cupInfos[static_cast<size_t>(cup)].locked = false;
        ASSERT_TRUE(Tap(harness, "CupBtn " + std::to_string(cup)));
        if (Shown() == "leagueStatus") {
            ASSERT_TRUE(Tap(harness, "NewBtn"));
        }
        ASSERT_EQ(Shown(), "chooseTeamPanel");
        ASSERT_TRUE(Tap(harness, "Team 0"));
        ASSERT_EQ(Shown(), "groupTable");
    }
    CupInfo& Cup() { return GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)]; }

    support::GameHarness harness;
};

// Below level 20 the button shows its lock and only a pop-up that grows, stays ~3 s and goes;
// a second tap does not start it again. From level 20 on it opens the cup menu.
TEST_F(CupMenuTest, TheCupButtonOpensAtLevelTwentyAndOtherwiseTellsWhy) {
    struct Case {
        int unlocked;
        bool locked;
    };
    for (const Case c : {Case{18, true}, Case{19, false}, Case{40, false}}) {
        SCOPED_TRACE(c.unlocked);
        PlayerPrefs::SetInt("unlockedLevelIndex", c.unlocked);
        ReloadMenu();
        EXPECT_EQ(GameObject::Find("locked_Icon") != nullptr, c.locked);
        EXPECT_EQ(GameObject::Find("unlocked_Icon") != nullptr, !c.locked);
        GameObject* popup = GameObject::Find("leagueLockPopupPanel");
        ASSERT_NE(popup, nullptr);
        auto* button = GameObject::Find("LeagueBtn")->GetComponent<LeagueBtn>();
        ASSERT_TRUE(Tap(harness, "LeagueBtn"));
        if (!c.locked) {
            EXPECT_EQ(Shown(), "leagueVLG");
            EXPECT_EQ(GameValues.gameMode, 1);
            EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.0f);
            continue;
        }
        EXPECT_EQ(Shown(), "mainVLG");
        harness.Frames(27);  // half a second
        EXPECT_GT(popup->transform().localScale().x, 0.3f);
        ASSERT_TRUE(Tap(harness, "LeagueBtn"));
        harness.Frames(140);  // 2.9 s after the first tap
        EXPECT_NEAR(popup->transform().localScale().x, 1.0f, 1e-3);
        EXPECT_TRUE(button->popUpShown());
        harness.Frames(20);  // 3.25 s: gone, as the first tap timed it
        EXPECT_NEAR(popup->transform().localScale().x, 0.0f, 1e-3);
        EXPECT_FALSE(button->popUpShown());
    }
}

TEST_F(CupMenuTest, LeavingTheMainPanelStopsTheLockPopUp) {
    PlayerPrefs::SetInt("unlockedLevelIndex", 3);
    ReloadMenu();
    auto* button = GameObject::Find("LeagueBtn")->GetComponent<LeagueBtn>();
    GameObject* popup = GameObject::Find("leagueLockPopupPanel");
    ASSERT_TRUE(Tap(harness, "LeagueBtn"));
    harness.Frames(20);
    ASSERT_TRUE(Tap(harness, "SettingsBtn"));
    EXPECT_FALSE(button->popUpShown());
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.0f);
    menutest::PressBack(harness);
    harness.Frames(240);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.0f) << "it does not come back by itself";
}

// A fresh start: only the first cup open, the others tell which cup opens them, and nothing is
// stored until a team is picked; then the group table opens over the cup's status panel.
TEST_F(CupMenuTest, AFreshStartStoresNothingUntilATeamIsPicked) {
    OpenCups();
    const auto normal = [](int cup) {
        return GameObject::Find("CupBtn " + std::to_string(cup))
            ->GetComponent<engine::Button>()
            ->colors;
    };
    EXPECT_EQ(normal(0).normalColor, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    for (int cup = 1; cup < 5; ++cup) EXPECT_EQ(normal(cup).normalColor, normal(cup).disabledColor);
    EXPECT_FALSE(PlayerPrefs::HasKey("leagueData"));

    ASSERT_TRUE(Tap(harness, "CupBtn 2"));
    EXPECT_EQ(Shown(), "leagueVLG") << "a message over the menu, not a panel of the history";
    EXPECT_TRUE(Menu()->finishPreviousLeagueFirst->activeSelf());
    EXPECT_EQ(TextOf("Message")->text, "Finish Asian Cup to unlock this");
    ASSERT_TRUE(Tap(harness, "OkBtn"));
    EXPECT_FALSE(Menu()->finishPreviousLeagueFirst->activeSelf());

    ASSERT_TRUE(Tap(harness, "CupBtn 0"));
    EXPECT_EQ(Shown(), "chooseTeamPanel");
    EXPECT_EQ(GameValues.leagueName, "African Cup");
    const size_t teams = GameValues.flagSprites.size();
    EXPECT_GE(teams, 16u);
    EXPECT_EQ(Menu()
                  ->chooseTeamPanel->transform()
                  .Find("Body/Teams")
                  ->GetChild(0)
                  ->GetChild(0)
                  ->childCount(),
              static_cast<int>(teams));
    EXPECT_FALSE(PlayerPrefs::HasKey("leagueData"));

    ASSERT_TRUE(Tap(harness, "Team 0"));
    EXPECT_TRUE(PlayerPrefs::HasKey("leagueData"));
    EXPECT_EQ(Cup().myTeam, GameValues.flagSprites[0]->name());
    EXPECT_EQ(History(),
              (std::vector<std::string>{"mainVLG", "leagueVLG", "leagueStatus", "groupTable"}));
    harness.Frames(1);
    EXPECT_EQ(GameObject::Find("PlayMatchButton")
                  ->transform()
                  .GetChild(0)
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->text,
              "1st Match");

    // The cup now has a run: choosing it again offers to resume it.
    menutest::PressBack(harness);
    EXPECT_EQ(Shown(), "leagueStatus");
    menutest::PressBack(harness);
    ASSERT_TRUE(Tap(harness, "CupBtn 0"));
    EXPECT_EQ(Shown(), "leagueStatus");
    ASSERT_TRUE(Tap(harness, "ResumeBtn"));
    EXPECT_EQ(Shown(), "groupTable");
    EXPECT_EQ(Menu()
                  ->groupTable->transform()
                  .GetChild(0)
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->text,
              "African Cup");
}

// The arrows wrap round the groups, each after its slide; only the player's group is lit.
TEST_F(CupMenuTest, TheGroupSelectorWrapsAndLightsOnlyThePlayersGroup) {
    struct Case {
        int cup;
        const char* last;
    };
    for (const Case c : {Case{0, "Group D"}, Case{4, "Group H"}}) {
        SCOPED_TRACE(c.cup);
        OpenCups();
        StartRun(c.cup);
        MenuManager* menu = Menu();
        const int mine = menu->myTeamRow();
        ASSERT_EQ(mine, 1) << "no match played: the player's team leads the group as drawn";
        EXPECT_EQ(RowFlag(mine)->material.look, engine::MaterialLook::BlurredHighlight);
        EXPECT_EQ(RowFlag(mine)->material.color(), (engine::Color{0.0f, 1.0f, 1.0f, 1.0f}));
        EXPECT_EQ(engine::RectTransform::Of(RowFlag(mine)->gameObject()).sizeDelta,
                  engine::RectTransform::Of(RowFlag(2)->gameObject()).sizeDelta)
            << "every flag fits the same box";
        EXPECT_EQ(
            RowFlag(mine)->transform().parent()->gameObject().GetComponent<engine::Image>()->color,
            GroupTable::kMyRowColor);
        EXPECT_EQ(RowFlag(2)->material.look, engine::MaterialLook::Plain);

        ASSERT_TRUE(Tap(harness, "GroupLeftBtn"));
        EXPECT_EQ(menu->group, 0) << "the group changes halfway through the slide";
        harness.Frames(30);
        EXPECT_EQ(menu->groupSelectorTitleTxt->text, c.last);
        ASSERT_TRUE(Tap(harness, "GroupRightBtn"));
        harness.Frames(30);
        EXPECT_EQ(menu->groupSelectorTitleTxt->text, "Group A");
        ASSERT_TRUE(Tap(harness, "GroupRightBtn"));
        harness.Frames(30);
        EXPECT_EQ(menu->groupSelectorTitleTxt->text, "Group B");
        EXPECT_EQ(menu->myTeamRow(), -1);
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(RowFlag(row)->material.look, engine::MaterialLook::Plain);
            EXPECT_EQ(RowFlag(row)
                          ->transform()
                          .parent()
                          ->gameObject()
                          .GetComponent<engine::Image>()
                          ->color,
                      GroupTable::kRowColor);
        }
        // The rows came back to where they stand.
        EXPECT_EQ(engine::RectTransform::Of(*GameObject::Find("GroupListVLG")).anchoredPosition,
                  (engine::Vector2{0.0f, 80.0f}));
        menu->group = 0;
    }
}

// The player's flag brightens from the lower to the upper limit in 0.2 s, holds 0.6 s, then
// falls back: a period of 1.6 s. It never goes dark.
TEST_F(CupMenuTest, ThePlayersFlagPulses) {
    OpenCups();
    StartRun(0);
    MenuManager* menu = Menu();
    const float lower = menu->myTeamMaterialLowerLimit;
    const float upper = menu->myTeamMaterialUpperLimit;
    ASSERT_GT(lower, 0.0f);
    ASSERT_GT(upper, lower);
    engine::Image* flag = RowFlag(menu->myTeamRow());
    std::vector<float> seen;
    for (int frame = 0; frame < 96; ++frame) {  // 1.6 s at 60 frames a second
        harness.Frames(1);
        seen.push_back(flag->material.GetFloat("_Intensity", -1.0f));
    }
    int high = 0, low = 0;
    for (float v : seen) {
        EXPECT_GE(v, lower);
        EXPECT_LE(v, upper);
        high += v == upper;
        low += v == lower;
    }
    EXPECT_NEAR(high, 36 + 2, 3) << "held at the top for 0.6 s";
    EXPECT_NEAR(low, 36 + 2, 3) << "held at the bottom for 0.6 s";
}

TEST_F(CupMenuTest, PlayShowsBothFlagsThenLoadsTheCupMatch) {
    OpenCups();
    StartRun(0);
    ASSERT_TRUE(Tap(harness, "PlayMatchButton"));
    MenuManager* menu = Menu();
    EXPECT_TRUE(menu->showFlagsPanel->activeSelf());
    EXPECT_FALSE(menu->groupTable->activeSelf());
    EXPECT_EQ(Cup().opponentFlagId, Cup().groupInfos[0].teamInfos[1].teamId);
    engine::Transform* columns = menu->showFlagsPanel->transform().GetChild(0);
    const auto side = [&](int column) {
        engine::Transform* team = columns->GetChild(column)->GetChild(0);
        return std::make_pair(team->GetChild(0)->gameObject().GetComponent<engine::Image>()->sprite,
                              team->GetChild(1)->gameObject().GetComponent<engine::Text>()->text);
    };
    EXPECT_EQ(side(0).first, GameValues.flagSprites[static_cast<size_t>(Cup().playerFlagId)]);
    EXPECT_EQ(side(2).first, GameValues.flagSprites[static_cast<size_t>(Cup().opponentFlagId)]);
    EXPECT_EQ(side(0).second, Cup().myTeam);
    harness.Frames(150);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
    ASSERT_TRUE(harness.RunUntil(
        [] { return engine::SceneManager::GetActiveScene().buildIndex() == kCupMatchScene; }, 300));
    EXPECT_EQ(GameValues.gameMode, 1);
}

TEST_F(CupMenuTest, PlayAfterTheGroupStageOpensTheFixtureInsteadOfAMatch) {
    OpenCups();
    StartRun(0);
    Cup().matchId = 3;
    ASSERT_TRUE(Tap(harness, "PlayMatchButton"));
    EXPECT_TRUE(GameValues.KnockoutBtnClicked);
    EXPECT_FALSE(Menu()->showFlagsPanel->activeSelf());
    harness.Frames(240);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kMenuScene);
}

// Back from a cup match (the match screen's next button), the menu opens on the group table, or
// on the fixture after the group stage, with the cup's panels under it; the settings keep the
// stored volumes all the same.
TEST_F(CupMenuTest, BackFromACupMatchTheMenuOpensTheCupWithItsHistory) {
    for (const int matchId : {1, 3}) {
        SCOPED_TRACE(matchId);
        OpenCups();
        StartRun(0);
        PlayerPrefs::SetFloat("music", 0.2f);
        Cup().matchId = matchId;
        GameValues.groupTableState = true;
        ReloadMenu();
        EXPECT_FALSE(GameValues.groupTableState);
        EXPECT_FLOAT_EQ(Menu()->musicSlider->value(), 0.2f);
        std::vector<std::string> history{"mainVLG", "leagueVLG", "leagueStatus", "groupTable"};
        // Until the knockout fixture is in the menu, the group table stands in for it.
        if (matchId >= 3 && Menu()->leagueFixture) history.emplace_back("leagueFixture");
        EXPECT_EQ(History(), history);
        EXPECT_EQ(Shown(), history.back());
        EXPECT_FALSE(Menu()->mainVLG->activeSelf());
        for (size_t step = history.size() - 1; step > 0; --step) {
            menutest::PressBack(harness);
            EXPECT_EQ(Shown(), history[step - 1]);
        }
    }
}

// Menu start after another cup's group table: a group index past this cup's groups shows the
// first group instead of reading past the end.
TEST_F(CupMenuTest, AGroupIndexPastTheCupsGroupsShowsGroupA) {
    OpenCups();
    StartRun(0);
    Menu()->group = 6;  // left on group G of the world cup
    Menu()->OnLeagueSelectorResume();
    EXPECT_EQ(Menu()->group, 0);
    EXPECT_EQ(Menu()->groupSelectorTitleTxt->text, "Group A");
}

// The bot's way into a cup match, chained as the cup run chains it: once as a new player of the
// cup, once more over the run it left, which it starts anew.
TEST_F(CupMenuTest, TheBotsTapsTakeItFromTheMainPanelIntoACupMatch) {
    PlayerPrefs::SetInt("unlockedLevelIndex", LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR);
    for (const bool runInProgress : {false, true}) {
        SCOPED_TRACE(runInProgress);
        ReloadMenu();
        std::vector<std::string> taps = MenuBot::OpenCupTaps();
        for (const auto& more :
             {MenuBot::ChooseCupTaps(0), MenuBot::PickFirstTeamTaps(), MenuBot::GroupPlayTaps()})
            taps.insert(taps.end(), more.begin(), more.end());
        EXPECT_EQ(std::count(taps.begin(), taps.end(), "NewBtn"), runInProgress ? 1 : 0);
        GameObject::Create("MenuBot")->AddComponent<MenuBot>()->menuPath = taps;
        ASSERT_TRUE(harness.RunUntil(
            [] { return engine::SceneManager::GetActiveScene().buildIndex() == kCupMatchScene; },
            3000));
        EXPECT_EQ(GameValues.cupInfos[0].myTeam, GameValues.flagSprites[0]->name());
        EXPECT_EQ(GameValues.cupInfos[0].matchId, 0);
    }
}

// In another language the cards show the teams' names in it; a tap still picks the card's team.
TEST_F(CupMenuTest, ACardPicksItsOwnTeamWhateverItsCaptionSays) {
    const std::string dir = harness.dataDir() + "/tables";
    std::filesystem::create_directories(dir + "/i18n");
    std::ofstream(dir + "/i18n/English.json") << "{}";
    nlohmann::json german = nlohmann::json::object();
    for (const std::string& name : FlagList::TeamNames("African Cup")) german[name] = "Das " + name;
    std::ofstream(dir + "/i18n/German.json") << german.dump();
    const std::string previous = engine::Localization::dataDirectory();
    engine::Localization::SetDataDirectory(dir);
    ASSERT_TRUE(engine::Localization::SetLanguage("German"));
    OpenCups();
    ASSERT_TRUE(Tap(harness, "CupBtn 0"));
    const std::string fifth = GameValues.flagSprites[5]->name();
    EXPECT_EQ(GameObject::Find("Team 5")
                  ->transform()
                  .GetChild(1)
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->text,
              "Das " + fifth);
    ASSERT_TRUE(Tap(harness, "Team 5"));
    EXPECT_EQ(Cup().myTeam, fifth);
    EXPECT_EQ(Cup().playerFlagId, 5);
    engine::Localization::SetLanguage("English");
    engine::Localization::SetDataDirectory(previous);
}

TEST_F(CupMenuTest, ACupArgumentThatNamesNoCupOpensNothing) {
    OpenCups();
    for (const char* argument : {"", "0", "9|Moon Cup", "x|African Cup"}) {
        SCOPED_TRACE(argument);
        Menu()->OnChooseCup(argument);
        EXPECT_EQ(Shown(), "leagueVLG");
        EXPECT_FALSE(Menu()->finishPreviousLeagueFirst->activeSelf());
    }
}

}  // namespace
}  // namespace game
