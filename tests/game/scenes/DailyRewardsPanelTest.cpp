/*
 * Drives the booted menu to check when the daily rewards pop-up opens by itself and what a claim
 * does to the coins. The saved store and the calendar are set after the harness exists and before
 * `Boot`, so the menu starts with a day already due. The claim test then follows one balance
 * through PlayerPrefs, GameValues and the texts on the panels. It also works two sets of day
 * slots, the pop-up's and the shop's, which must agree on what has been claimed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/progression/DailyRewardButton.h"
#include "game/progression/DailyRewardsManager.h"
#include "game/scenes/MenuSceneDaily.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using menutest::Menu;
using menutest::Shown;

// The store as a player left it yesterday: `savedDay` reached, `flags` claimed.
void LeftYesterday(int savedDay, const char* flags) {
    // The saved date lies one day before the calendar date set below, so the next boot counts a
    // new day: a `savedDay` of 0 becomes day index 1.
    ASSERT_TRUE(PlayerPrefs::SetString("lastDate", "2027/03/01"));
    ASSERT_TRUE(PlayerPrefs::SetInt("savedDay", savedDay));
    ASSERT_TRUE(PlayerPrefs::SetString("dailyRewardClaimedArr", flags));
    engine::Calendar::SetToday({2027, 3, 2});
}

// Seven flags, one for each day slot, with index 0 standing for "Day 1".
constexpr const char* kNoneClaimed = "{\"Items\":[false,false,false,false,false,false,false]}";

// Day indices start at 0 while the object names start at 1, so index 3 finds "Day 4".
engine::Transform* Slot(GameObject& days, int day) {
    return days.transform().Find("Day " + std::to_string(day + 1));
}

// `part` may be a path below the slot, such as "Content/Resource/CoinText". The result is null
// when either the slot or the part is missing, so a test can assert on it before using it.
GameObject* Part(GameObject& days, int day, const char* part) {
    engine::Transform* slot = Slot(days, day);
    engine::Transform* t = slot != nullptr ? slot->Find(part) : nullptr;
    return t != nullptr ? &t->gameObject() : nullptr;
}

// A missing border gives a default colour instead of a crash, and the comparison with the expected
// colour then decides the test.
engine::Color Border(GameObject& days, int day) {
    GameObject* border = Part(days, day, "Border");
    return border != nullptr ? border->GetComponent<engine::Image>()->color : engine::Color{};
}

// Taps through the real input path: the press gets a frame of its own before the release, and two
// more frames let the click take effect. The position is read once, at the start, so the object
// must already be at rest and on the screen.
void TapObject(support::GameHarness& harness, GameObject& object) {
    const engine::Vector2 at = engine::RectTransform::Of(object).worldRect().center();
    engine::Input::PushFinger(3, engine::TouchPhase::Began, at);
    harness.Frames(1);
    engine::Input::PushFinger(3, engine::TouchPhase::Ended, at);
    harness.Frames(2);
}

TEST(DailyRewardsPanelTest, ThePopUpOpensThreeSecondsAfterTheFirstMenuStartOnly) {
    const struct {
        bool due;
        bool opens;
    } cases[] = {{true, true}, {false, false}};
    // Both cases run in one process, so the game context is reset before each harness is made and
    // the second case starts fresh as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.due ? "a day due" : "a first run");
        GameContext::Reset();
        support::GameHarness harness;
        if (c.due) LeftYesterday(0, kNoneClaimed);
        ASSERT_TRUE(harness.Boot());
        const double started = engine::Time::time();
        // The checks at 2.8 and 3.2 seconds bracket the three-second delay: the main panel must
        // still show at the first, and the pop-up may show at the second.
        ASSERT_TRUE(harness.RunUntil([&] { return engine::Time::time() - started > 2.8; }, 400));
        EXPECT_EQ(Shown(), "mainVLG");
        harness.RunUntil([&] { return engine::Time::time() - started > 3.2; }, 100);
        EXPECT_EQ(Shown(), c.opens ? "DailyRewardsPanel" : "mainVLG");
        if (!c.opens) continue;
        menutest::PressBack(harness);
        EXPECT_EQ(Shown(), "mainVLG");
        // The next menu start of the same process offers nothing by itself, though a day is due.
        harness.LoadScene(kMenuScene);
        // Six seconds at 60 frames each, twice the delay, so a pop-up that was merely late would
        // still be caught.
        harness.Frames(6 * 60);
        EXPECT_EQ(Shown(), "mainVLG");
        ASSERT_NE(Menu(), nullptr);
        // Day index 1 is reached and nothing was claimed, so the closed pop-up is not explained by
        // a lack of rewards.
        EXPECT_EQ(GameValues.dailyBonusCurrentDay, 1);
    }
}

TEST(DailyRewardsPanelTest, AClaimPaysOnceAndEveryCounterFollows) {
    support::GameHarness harness;
    // Day 2 today with day 1 left unclaimed yesterday: both show "Claim".
    LeftYesterday(0, kNoneClaimed);
    // A balance other than zero shows that claims add to it: 40 + 10 for the first day makes 50,
    // and 15 more for the second makes 65.
    ASSERT_TRUE(PlayerPrefs::SetInt("earnedCoinAmount", 40));
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    MenuManager* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->earnedCoinAmountText.get(), nullptr);
    EXPECT_EQ(menu->earnedCoinAmountText->text, "40");

    // The shop's tab, drawn before the claim, shows the same days.
    // Off the screen, so the taps below reach the pop-up; the test presses it directly.
    GameObject* shop = &engine::UiBuilder::Rect(menu->mainVLG->transform().parent()->gameObject(),
                                                "DailyBonusContainer", {0.5f, 0.5f},
                                                {5000.0f, 0.0f}, {1000.0f, 1200.0f})
                            ->gameObject();
    // These slots are built before any claim and are not rebuilt afterwards, which leaves a
    // "Claim" button here that is out of date once the pop-up has paid the same day.
    BuildDailyRewardDays(*shop, DailyRewardType::Shop, MenuSceneTuning::Load(), nullptr);
    harness.Frames(1);
    ASSERT_NE(Part(*shop, 0, "Claim"), nullptr);
    EXPECT_TRUE(Part(*shop, 0, "Claim")->activeSelf());

    ASSERT_TRUE(menutest::Tap(harness, "DailyBtn"));
    ASSERT_EQ(Shown(), "DailyRewardsPanel");
    // `TapObject` aims at the centre an object has at that moment, so the growth must be over
    // before the first tap.
    harness.Frames(75);  // the pop-up has grown to its size
    auto* manager = menu->DailyRewardsPanel->GetComponent<DailyRewardsManager>();
    ASSERT_NE(manager, nullptr);
    GameObject& days = *manager->dayButtonParentObj.get();
    ASSERT_EQ(days.transform().childCount(), 7);
    EXPECT_EQ(Part(days, 3, "Content/Resource/CoinText")->GetComponent<engine::Text>()->text, "25");
    // Indices 0 and 1 are the reached days, both unclaimed; 2 to 6 lie ahead and must offer no
    // button.
    for (int d : {0, 1}) {
        EXPECT_TRUE(Part(days, d, "Claim")->activeSelf()) << d;
        EXPECT_FALSE(Part(days, d, "Checkmark")->activeSelf()) << d;
        EXPECT_EQ(Border(days, d), DailyRewardsManager::kUnclaimed) << d;
    }
    for (int d = 2; d < 7; ++d) {
        EXPECT_FALSE(Part(days, d, "Claim")->activeSelf()) << d;
        EXPECT_EQ(Border(days, d), DailyRewardsManager::kNotDue) << d;
    }

    TapObject(harness, *Part(days, 0, "Claim"));
    // The stored value and the one in memory are checked separately, since a claim has to update
    // both.
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 50);
    EXPECT_EQ(GameValues.earnedCoinAmount, 50);
    engine::Transform* own =
        menu->DailyRewardsPanel->transform().Find("Coins/earnedCoinAmountText");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject().GetComponent<engine::Text>()->text, "50");
    EXPECT_FALSE(Part(days, 0, "Claim")->activeSelf());
    EXPECT_TRUE(Part(days, 0, "Checkmark")->activeSelf());
    EXPECT_EQ(Border(days, 0), DailyRewardsManager::kClaimed);
    EXPECT_TRUE(Part(days, 1, "Claim")->activeSelf()) << "only the slot claimed changes";

    // The shop's stale "Claim" for the same day pays nothing and turns to the claimed look.
    auto* stale = Part(*shop, 0, "Claim")->GetComponent<DailyRewardButton>();
    ASSERT_NE(stale, nullptr);
    // The press itself is accepted and returns true; what proves the refusal is the balance
    // staying at 50 in both places.
    ASSERT_TRUE(stale->Press());
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 50);
    EXPECT_EQ(GameValues.earnedCoinAmount, 50);
    EXPECT_FALSE(Part(*shop, 0, "Claim")->activeSelf());
    EXPECT_EQ(Border(*shop, 0), DailyRewardsManager::kClaimed);

    // The second day is still payable after the refused press, so 50 + 15 gives 65.
    TapObject(harness, *Part(days, 1, "Claim"));
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 65);
    EXPECT_EQ(own->gameObject().GetComponent<engine::Text>()->text, "65");
    // The main panel's counter, hidden under the pop-up, shows the balance when it comes back.
    menutest::PressBack(harness);
    ASSERT_EQ(Shown(), "mainVLG");
    EXPECT_EQ(menu->earnedCoinAmountText->text, "65");
}

}  // namespace
}  // namespace game
