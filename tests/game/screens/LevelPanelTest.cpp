/*
 * Drives the level-selection panel through the real menu scene, mostly by tapping named buttons,
 * then checks what the buttons show and what ends up stored. Progress enters through PlayerPrefs
 * before the menu scene loads, so a test writes its keys, restarts the menu, opens the ladder and
 * reads the result. Slots and stored level indexes count from 0 while the shown numbers count from
 * 1. Later tests follow an opened level into the match scene and back, claim achievements, swap in
 * changed level data, and check that the tap lists computed by MenuBot work when they are really
 * tapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteGlow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/devtools/MenuBot.h"
#include "game/effects/AutoRGBGlowCycle.h"
#include "game/progression/LevelAchievement.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ProgressColors.h"
#include "game/progression/ShopInventory.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/LeagueBtn.h"
#include "game/screens/LevelPanel.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using menutest::Menu;
using menutest::Shown;
using menutest::Tap;

class LevelPanelTest : public ::testing::Test {
protected:
    // A fatal assertion only leaves the function it is in, but gtest skips the test body when
    // SetUp fails fatally, so tests may use Menu() without a null check at their start.
    void SetUp() override {
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);
        ASSERT_NE(Menu(), nullptr);
    }
    // A later menu start with this progress stored.
    void Restart(int unlocked, int coins) {
        // Both keys have to be stored before the scene loads, because the new menu takes its
        // progress from the store. The index is zero-based: 19 means that levels 1 to 20 are open.
        PlayerPrefs::SetInt("unlockedLevelIndex", unlocked);
        PlayerPrefs::SetInt("earnedCoinAmount", coins);
        harness.LoadScene(kMenuScene);
        harness.Frames(2);
        ASSERT_NE(Menu(), nullptr);
    }
    // Expects the main panel to be showing. A failure in here is recorded but does not stop the
    // calling test.
    void OpenLevels() {
        ASSERT_TRUE(Tap(harness, "LevelsBtn"));
        ASSERT_EQ(Shown(), "levelPanel");
    }
    // Looked up again on each call because Restart loads the scene anew. A reference kept across a
    // restart would point into the old scene.
    LevelPanel& Panel() { return *Menu()->levelPanel->GetComponent<LevelPanel>(); }
    // The slot is the child position on the current page, not a level index. On page 2 with 20
    // buttons, slot 0 stands for level 21.
    GameObject& Button(int slot) {
        return Panel().stageButtonsParent->transform().GetChild(slot)->gameObject();
    }
    // Gives null when the button has no child of that name. The helpers below use the result
    // unchecked, so they may only be asked for parts the button really has.
    static GameObject* Part(GameObject& button, const char* name) {
        engine::Transform* t = button.transform().Find(name);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    // The text is empty for a level that is not open yet, so comparing with "" also tests for a
    // locked level.
    std::string Number(int slot) {
        return Part(Button(slot), "LevelIDText")->GetComponent<engine::Text>()->text;
    }
    // The ring colour is read from the glow of the Circle child, which is separate from the Image
    // colour of the button itself that carries the tint of the next level.
    engine::Color Ring(int slot) {
        return Part(Button(slot), "Circle")->GetComponent<engine::SpriteGlow>()->glowColor;
    }
    // Reads the part's own flag, so the answer does not depend on whether a parent is hidden.
    bool Shows(int slot, const char* part) { return Part(Button(slot), part)->activeSelf(); }
    bool Playable(int slot) { return Button(slot).GetComponent<engine::Button>()->interactable; }
    std::string PageText() { return Panel().pageNumText->text; }

    support::GameHarness harness;
};

// With index 0 stored, slot 0 is open, slot 1 is the one for sale and the rest are locked. This
// fixes the three looks a button can have on the first page.
TEST_F(LevelPanelTest, AFreshInstallShowsLevelOneOpenAndLevelTwoForSale) {
    OpenLevels();
    const int n = Panel().levelsPerPage();
    ASSERT_EQ(n, 20);
    // 255 levels at 20 a page fill 12 pages and leave 15 over, which makes 13 pages.
    EXPECT_EQ(PageText(), "1/13");
    EXPECT_FALSE(Panel().leftButton->interactable);
    EXPECT_TRUE(Panel().rightButton->interactable);

    EXPECT_EQ(Number(0), "1");
    EXPECT_TRUE(Playable(0));
    EXPECT_FALSE(Shows(0, "Lock"));
    EXPECT_EQ(Ring(0), ProgressColors::kOpen);

    EXPECT_EQ(Number(1), "");
    EXPECT_TRUE(Playable(1)) << "the next level is tapped to buy it";
    EXPECT_TRUE(Shows(1, "Lock"));
    EXPECT_TRUE(Shows(1, "CoinHolder"));
    EXPECT_EQ(Button(1).GetComponent<engine::Image>()->color, ProgressColors::kWaiting);

    // The slot can be searched for directly in this list of zero-based level indexes because page
    // 1 is showing, where slot and level index are the same number.
    const std::vector<int> achievementLevels = Panel().achievementLevelIndexes;
    for (int slot = 2; slot < n; ++slot) {
        EXPECT_EQ(Number(slot), "") << slot;
        EXPECT_FALSE(Playable(slot)) << slot;
        EXPECT_FALSE(Shows(slot, "CoinHolder")) << slot;
        const bool achievement = std::find(achievementLevels.begin(), achievementLevels.end(),
                                           slot) != achievementLevels.end();
        // The order of the choice matters: the league level takes its own colour even though it is
        // also an achievement level, so it has to be tested first.
        const engine::Color ring =
            slot == LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR
                ? ProgressColors::kNotOwned
                : (achievement ? ProgressColors::kWaiting : ProgressColors::kLocked);
        EXPECT_EQ(Ring(slot), ring) << slot;
        // The highlight is a child object under the ring. Its presence is compared with the
        // achievement flag in both directions, so a highlight on an ordinary level fails as well.
        EXPECT_EQ(Part(Button(slot), "Circle")->transform().childCount() > 0, achievement)
            << "slot " << slot << ": only achievement levels carry the highlight";
    }
    EXPECT_EQ(Ring(19), ProgressColors::kNotOwned) << "level 20 opens the cups, and is an "
                                                      "achievement level that keeps its highlight";
    EXPECT_GT(Part(Button(19), "Circle")->transform().childCount(), 0);
}

// The page is the index divided by the page size and the slot is the remainder: 19 gives page 1,
// slot 19; 20 gives page 2, slot 0; 254 gives page 13, slot 14. The first two cases sit on either
// side of a page boundary.
TEST_F(LevelPanelTest, ThePanelOpensOnThePageOfTheHighestOpenLevel) {
    const struct {
        int unlocked;
        const char* page;
        int lastOpenSlot;
    } cases[] = {{19, "1/13", 19}, {20, "2/13", 0}, {254, "13/13", 14}};
    for (const auto& c : cases) {
        Restart(c.unlocked, 0);
        OpenLevels();
        EXPECT_EQ(PageText(), c.page) << c.unlocked;
        EXPECT_EQ(Number(c.lastOpenSlot), std::to_string(c.unlocked + 1)) << c.unlocked;
        ASSERT_TRUE(Tap(harness, "BackBtn"));
    }
}

// The 10000 coins rule out a lack of money as the reason why nothing is offered for sale.
TEST_F(LevelPanelTest, TheLastPageShowsOnlyLevelsThatExistAndNothingToBuy) {
    Restart(254, 10000);
    OpenLevels();
    for (int slot = 0; slot < 20; ++slot) {
        EXPECT_EQ(Button(slot).activeSelf(), slot < 15) << "255 = 12 x 20 + 15; slot " << slot;
        if (slot < 15) {
            EXPECT_FALSE(Shows(slot, "CoinHolder")) << slot;
            EXPECT_NE(Button(slot).GetComponent<engine::Image>()->color, ProgressColors::kWaiting);
        }
    }
    EXPECT_FALSE(Panel().rightButton->interactable);
    // Tap reports success on a disabled button too, so the unchanged page text is the real check
    // here.
    ASSERT_TRUE(Tap(harness, "RightBtn"));
    EXPECT_EQ(PageText(), "13/13") << "no page past the last";
    // Calling the handler directly goes round the disabled button and shows that the handler keeps
    // its own upper bound.
    Panel().OnLevelScreenSelectRight();
    EXPECT_EQ(PageText(), "13/13");
}

// The same button objects serve all pages, so a tint set for page 1 has to be taken off when slot
// 1 becomes level 22, and put back on return.
TEST_F(LevelPanelTest, PagingMovesTheNextLevelsTintOffTheButton) {
    OpenLevels();
    ASSERT_TRUE(Tap(harness, "RightBtn"));
    EXPECT_EQ(PageText(), "2/13");
    EXPECT_EQ(Part(Button(0), "Circle")->GetComponent<engine::SpriteGlow>()->glowColor,
              ProgressColors::kLocked);
    EXPECT_NE(Button(1).GetComponent<engine::Image>()->color, ProgressColors::kWaiting)
        << "level 22 is not the next level";
    ASSERT_TRUE(Tap(harness, "LeftBtn"));
    EXPECT_EQ(PageText(), "1/13");
    EXPECT_EQ(Button(1).GetComponent<engine::Image>()->color, ProgressColors::kWaiting);
}

// Buys with exactly the price and then with one coin less, the two sides of the affordability
// limit. Success changes coins, unlocked index and unplayed list together; refusal leaves the
// three as they were.
TEST_F(LevelPanelTest, BuyingTheNextLevelThroughItsButton) {
    OpenLevels();
    const int price = Panel().levelPrice;
    ASSERT_GT(price, 0);
    // The static price must agree with the panel's own field, since code without a panel at hand
    // can read the static one.
    EXPECT_EQ(LevelPanel::LEVEL_PRICE, price);
    const struct {
        int coins;
        bool bought;
    } cases[] = {{price, true}, {price - 1, false}};
    for (const auto& c : cases) {
        Restart(0, c.coins);
        // Puts the stored list back to level 0 alone, because the first case leaves {0, 1} behind.
        PlayerPrefs::SetString("UnplayedLevelsIndex", JsonHelper::ToJson(std::vector<int>{0}));
        OpenLevels();
        // Slot 1 is the level for sale, so this tap opens the purchase panel instead of starting a
        // match.
        ASSERT_TRUE(Tap(harness, "StageButton 1"));
        ASSERT_TRUE(Panel().unlockLevelPanel->activeSelf());
        EXPECT_EQ(Panel().unlockPanelLevelCoinAmountText->text, std::to_string(price));
        ASSERT_TRUE(Tap(harness, "UnlockBtn"));
        // Paying the exact price leaves 0 coins. With price - 1 the balance must come through
        // untouched.
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), c.bought ? 0 : c.coins) << c.coins;
        EXPECT_EQ(PlayerPrefs::GetInt("unlockedLevelIndex"), c.bought ? 1 : 0) << c.coins;
        EXPECT_EQ(JsonHelper::FromJson<int>(PlayerPrefs::GetString("UnplayedLevelsIndex")),
                  c.bought ? std::vector<int>({0, 1}) : std::vector<int>({0}));
        EXPECT_EQ(Panel().insufficientCoinPanel->activeSelf(), !c.bought) << c.coins;
        if (c.bought) {
            EXPECT_FALSE(Panel().unlockLevelPanel->activeSelf());
            EXPECT_EQ(Number(1), "2");
            // The sale offer moves one slot on without the panel being reopened.
            EXPECT_TRUE(Shows(2, "CoinHolder")) << "level 3 is the next one now";
            continue;
        }
        harness.Frames(70);  // the pop-up bounces in over a second
        EXPECT_FLOAT_EQ(Panel().insufficientCoinPanel->transform().localScale().x, 1.0f);
        ASSERT_TRUE(Tap(harness, "InsufficientOkBtn"));
        // Closing shrinks the pop-up to scale 0 over a few frames, so its scale is checked here
        // and its active flag after the purchase panel is closed.
        harness.Frames(15);
        EXPECT_FLOAT_EQ(Panel().insufficientCoinPanel->transform().localScale().x, 0.0f);
        ASSERT_TRUE(Tap(harness, "CloseBtn"));
        EXPECT_FALSE(Panel().unlockLevelPanel->activeSelf());
        EXPECT_FALSE(Panel().insufficientCoinPanel->activeSelf());
    }
}

TEST_F(LevelPanelTest, AnOpenLevelStartsItsMatchAndTheMenuComesBackToTheLadder) {
    OpenLevels();
    ASSERT_TRUE(Tap(harness, "StageButton 0"));
    // The level flag is set before the match scene becomes active, so the choices made by the tap
    // are checked first and the scene change is awaited separately.
    ASSERT_TRUE(harness.RunUntil([] { return GameValues.isLevelGame; }, 10));
    EXPECT_EQ(GameValues.currentLevelIndex, 0);
    // A fresh install owns environments 0 and 1 and powers 0 to 4, so these upper bounds are the
    // highest owned indexes.
    EXPECT_LE(GameValues.envSpriteNum, 1) << "an environment the player owns";
    EXPECT_LE(static_cast<int>(GameValues.PowerUp), 4) << "a power-up the player owns";
    ASSERT_TRUE(harness.RunUntil(
        [] { return engine::SceneManager::GetActiveScene().buildIndex() == kMatchScene; }, 600));
    // The level flag is still set from the match, and that is what makes the menu open on the
    // ladder instead of the main panel.
    harness.LoadScene(kMenuScene);  // the result panel's LEVELS button
    harness.Frames(3);
    EXPECT_EQ(Shown(), "levelPanel");
    menutest::PressBack(harness);
    EXPECT_EQ(Shown(), "mainVLG");
    EXPECT_FALSE(GameValues.isLevelGame) << "the main panel ends the ladder";
}

// Checks what the very first menu start writes, with no key stored beforehand, and then what a
// later start does with a claimed array that is too short.
TEST_F(LevelPanelTest, AFirstStartSeedsTheLadderAndTheClaimedFlags) {
    EXPECT_EQ(PlayerPrefs::GetInt("userPhase"), GameValues.latestGamePhase);
    EXPECT_EQ(PlayerPrefs::GetString("UnplayedLevelsIndex"), "{\"Items\":[0]}");
    EXPECT_EQ(GameValues.unplayedLevelsIndex, std::vector<int>{0});
    // The number of flags and of panel entries is taken from the achievement list, so adding an
    // achievement does not break the test.
    const size_t entries = LevelAchievements::List().size();
    EXPECT_EQ(JsonHelper::FromJson<bool>(PlayerPrefs::GetString("isLevelAchievementClaimed")),
              std::vector<bool>(entries, false));
    EXPECT_EQ(static_cast<size_t>(Menu()->levelAchievementsParent->transform().childCount()),
              entries);

    EXPECT_EQ(GameValues.availedPowers, (std::vector<int>{0, 1, 2, 3, 4}))
        << "the free items, before the shop ever opened";
    EXPECT_EQ(GameValues.availedEnvironments, (std::vector<int>{0, 1}));

    // A later start with a shorter stored array keeps its flags and fits the rest.
    PlayerPrefs::SetString("isLevelAchievementClaimed", "{\"Items\":[true]}");
    Restart(0, 0);
    // The array is extended to the list length: the stored true stays at index 0 and the added
    // places read false.
    ASSERT_EQ(GameValues.isLevelAchievementClaimed.size(), entries);
    EXPECT_TRUE(GameValues.isLevelAchievementClaimed[0]);
    EXPECT_FALSE(GameValues.isLevelAchievementClaimed[1]);
    EXPECT_EQ(PlayerPrefs::GetString("UnplayedLevelsIndex"), "{\"Items\":[0]}")
        << "the upgrade runs once";
}

TEST_F(LevelPanelTest, AReachedAchievementGlowsUntilItIsClaimedByATap) {
    // The icon is searched for on each call because Restart replaces the scene's objects. An icon
    // that cannot be found counts as not glowing.
    auto glowing = [] {
        GameObject* icon = GameObject::Find("AchievementIcon");
        return icon != nullptr && icon->GetComponent<AutoRGBGlowCycle>()->enabled();
    };
    EXPECT_FALSE(glowing()) << "nothing reached on a fresh install";
    // Index 2 means level 3, and the entry's levelIndex of 3 below is one-based, so this is the
    // lowest progress that reaches the first achievement.
    Restart(2, 0);  // level 3 open: its puck waits
    harness.Frames(2);
    EXPECT_TRUE(glowing());

    ASSERT_TRUE(Tap(harness, "AchievementsBtn"));
    ASSERT_EQ(Shown(), "achievementsPanel");
    GameObject& first = Menu()->levelAchievementsParent->transform().GetChild(0)->gameObject();
    auto* entry = first.GetComponent<LevelAchievement>();
    ASSERT_EQ(entry->levelIndex, 3);
    EXPECT_EQ(first.GetComponent<engine::SpriteGlow>()->glowColor, ProgressColors::kWaiting);
    ASSERT_TRUE(Tap(harness, "Achievement 0"));
    EXPECT_TRUE(entry->isClaimed);
    EXPECT_TRUE(entry->tickIcon->activeSelf());
    EXPECT_FALSE(entry->claimIcon->activeSelf());
    EXPECT_EQ(first.GetComponent<engine::SpriteGlow>()->glowColor, ProgressColors::kOpen);
    // Claiming must also hand over the item. Owned returns a flag for each item of the container,
    // and the entry's itemIndex picks the one that was won.
    const int count = ShopInventory::ItemCount("PuckContainer");
    EXPECT_TRUE(
        ShopInventory::Owned("PuckContainer", count)[static_cast<size_t>(entry->itemIndex)]);

    // The tap itself succeeds although level 5 is not reached, so the claimed flag is what shows
    // that it had no effect.
    ASSERT_TRUE(Tap(harness, "Achievement 1"));  // level 5: not reached
    EXPECT_FALSE(LevelAchievements::Claimed()[1]);

    ASSERT_TRUE(Tap(harness, "BackBtn"));
    harness.Frames(2);
    EXPECT_FALSE(glowing()) << "every reached achievement is claimed";
}

// The level panel built from a copy of the game's data whose levels.json a designer has changed.
TEST(LevelTuningTest, ThePriceAndThePageComeFromTheData) {
    support::GameHarness harness;
    // The destructor sets the data directory back even when an assertion leaves the test early.
    // Being declared after the harness, it runs before the harness is torn down.
    struct GameDataAgain {
        ~GameDataAgain() { engine::Resources::SetDataDirectory({}); }
    } restore;
    namespace fs = std::filesystem;
    const fs::path data = fs::path(harness.dataDir()) / "data";
    // The copy has to be made while DataPath still names the original directory. Afterwards the
    // loop redirects the engine to the copy, so the game's own data is never written.
    fs::copy(engine::Resources::DataPath(), data, fs::copy_options::recursive);
    // A 3 by 4 page holds 12 levels, and 255 / 12 rounds up to 22 pages. A price of 0 rejects the
    // whole file, not just that field: its valid columns and rows are dropped as well and the
    // default 90 coins and 20 levels return.
    const struct {
        const char* text;
        int price, perPage;
        const char* pages;
    } cases[] = {
        {R"({"levelPrice": 40, "columns": 3, "rows": 4})", 40, 12, "1/22"},
        {R"({"levelPrice": 0, "columns": 3, "rows": 4})", 90, 20, "1/13"},
        {"not json", 90, 20, "1/13"},
    };
    for (const auto& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the scene loads it.
        std::ofstream(data / "menu" / "levels.json") << c.text;
        engine::Resources::SetDataDirectory(data.string());
        harness.LoadScene(kMenuScene);
        harness.Frames(2);
        ASSERT_TRUE(Tap(harness, "LevelsBtn")) << c.text;
        auto* panel = Menu()->levelPanel->GetComponent<LevelPanel>();
        EXPECT_EQ(panel->levelPrice, c.price) << c.text;
        EXPECT_EQ(panel->levelsPerPage(), c.perPage) << c.text;
        EXPECT_EQ(panel->pageNumText->text, c.pages) << c.text;
    }
}

// Checks the bot's tap lists twice over: against the expected names, and by tapping them to see
// that they lead to the intended level.
TEST_F(LevelPanelTest, TheCareerBotsTapsPlayTheNextLevelAndClaimWhatIsReached) {
    // Index 19 with 90 coins makes index 20 affordable, which is slot 0 of page 2, so the list
    // pages right, buys and taps the same button again to play. With 89 coins the bot plays index
    // 19 instead. At 254 there is nothing left to buy.
    const struct {
        const char* what;
        int unlocked, coins;
        std::vector<std::string> taps;
        int played, unlockedAfter;
    } cases[] = {
        {"affordable, a page on",
         19,
         90,
         {"LevelsBtn", "RightBtn", "StageButton 0", "UnlockBtn", "StageButton 0"},
         20,
         20},
        {"one coin short", 19, 89, {"LevelsBtn", "StageButton 19"}, 19, 19},
        {"the ladder complete", 254, 9000, {"LevelsBtn", "StageButton 14"}, 254, 254},
    };
    for (const auto& c : cases) {
        // GameValues outlives the scene. With the flag still set from the previous case, the menu
        // would open on the ladder and the expected LevelsBtn tap would not fit.
        GameValues.isLevelGame = false;  // left through the result panel's MENU
        Restart(c.unlocked, c.coins);
        // The list is worked out in full before the first tap, from the state the menu starts in.
        EXPECT_EQ(MenuBot::NextLevelTaps(), c.taps) << c.what;
        for (const std::string& tap : c.taps) ASSERT_TRUE(Tap(harness, tap)) << c.what << tap;
        ASSERT_TRUE(harness.RunUntil([] { return GameValues.isLevelGame; }, 10)) << c.what;
        EXPECT_EQ(GameValues.currentLevelIndex, c.played) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("unlockedLevelIndex"), c.unlockedAfter) << c.what;
        // Waits for the match scene so that the next Restart does not meet a scene change still in
        // progress.
        ASSERT_TRUE(harness.RunUntil(
            [] { return engine::SceneManager::GetActiveScene().buildIndex() == kMatchScene; },
            600));
    }

    GameValues.isLevelGame = true;  // back from a level: the ladder opens, LEVELS is not tapped
    Restart(9, 0);
    // No LevelsBtn in the list, since the ladder is already showing. With 0 coins the highest open
    // level, index 9 in slot 9, is the one to play.
    EXPECT_EQ(MenuBot::NextLevelTaps(), std::vector<std::string>{"StageButton 9"});
    ASSERT_TRUE(Tap(harness, "BackBtn"));
    const std::vector<std::string> claims = MenuBot::ClaimAchievementTaps();
    EXPECT_EQ(claims, (std::vector<std::string>{"AchievementsBtn", "Achievement 0", "Achievement 1",
                                                "Achievement 2", "Achievement 3", "BackBtn"}))
        << "levels 3, 5, 8 and 10 are open";
    for (const std::string& tap : claims) ASSERT_TRUE(Tap(harness, tap)) << tap;
    EXPECT_EQ(Shown(), "mainVLG");
    // After the claims an empty list is returned, without even the taps that open and close the
    // achievements panel.
    EXPECT_TRUE(MenuBot::ClaimAchievementTaps().empty());
}

}  // namespace
}  // namespace game
