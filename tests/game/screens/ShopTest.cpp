/*
 * Drives the shop through taps, menu operations and the menu bot, and checks where a purchase
 * leaves its mark: on screen, in PlayerPrefs and in GameValues. Tests that need coins, owned items
 * or a selection store them before booting the harness, so the game starts with them. They then
 * open the shop and run frames so that scrolling and scene changes can finish before the next
 * check. Buying and choosing are separate steps: the first tap on an item for sale leads to the
 * buy pop-up, and a tap on the owned item selects it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteGlow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/devtools/MenuBot.h"
#include "game/progression/ShopInventory.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/SwipeButton.h"
#include "game/screens/VideoChange.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "support/GameHarness.h"
#include "tests/game/screens/MenuTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using menutest::Shown;
using menutest::Tap;

// False covers three cases: no item of that name, no such child, or a child that is switched off.
// activeSelf asks about the child's own flag, not its parents'.
bool Visible(const std::string& item, const char* child) {
    GameObject* o = GameObject::Find(item);
    engine::Transform* c = o != nullptr ? o->transform().Find(child) : nullptr;
    return c != nullptr && c->gameObject().activeSelf();
}

// Brings a grid item into its viewport, as a player's swipe does, or steps a carousel to it.
void BringIntoView(support::GameHarness& harness, const std::string& item, int id, bool carousel) {
    // One press moves the carousel one item, so id presses reach the item when it starts at item
    // 0. The 40 frames let the turn finish, because a press during a turn is ignored: item 3 takes
    // three presses and 120 frames.
    if (carousel) {
        for (int i = 0; i < id; ++i) {
            // A failed ASSERT here leaves this helper alone; the calling test is marked as failed
            // but runs on.
            ASSERT_TRUE(Tap(harness, "RightArrow"));
            harness.Frames(40);
        }
        return;
    }
    GameObject* o = GameObject::Find(item);
    ASSERT_NE(o, nullptr) << item;
    // The grid has three items to a row and 320 units between rows, and the integer division gives
    // the row: item 5 moves the content by 320, item 6 by 640, item 1 not at all. The amount is
    // added to the present position, so a second call on the same grid scrolls further.
    engine::RectTransform::Of(o->transform().parent()->gameObject()).anchoredPosition.y +=
        320.0f * static_cast<float>(id / 3);
    harness.Frames(2);
}

// One row of the purchase test. The container name is also the start of the PlayerPrefs key for
// the selection, and id is the number at the end of the item's name.
struct Kind {
    const char* tab;
    const char* item;
    const char* container;
    int id;
    bool carousel;
    // Reads back from GameValues what the match was set up with, as a number to compare with id.
    // It is called once the match table is ready.
    std::function<int()> applied;
};

TEST(ShopTest, EachKindIsBoughtThenChosenAndReachesTheNextFreePlayMatch) {
    // Five kinds keep the chosen id in GameValues and return it directly. The obstacle row judges
    // by the number of map objects instead: two of them count as set 3, and another number gives
    // -1, which can't equal the id.
    const Kind kinds[] = {
        {"PowerupBtn", "PowerupItem 5", "PowerupContainer", 5, false,
         [] { return static_cast<int>(GameValues.PowerUp); }},
        {"PuckBtn", "PuckItem 6", "PuckContainer", 6, false,
         [] { return GameValues.puckSpriteNum; }},
        {"EnvBtn", "EnvItem 2", "EnvContainer", 2, true, [] { return GameValues.envSpriteNum; }},
        {"ObstacleBtn", "ObstacleItem 3", "ObstacleContainer", 3, true,
         [] { return GameValues.numOfMapFeatureObj == 2 ? 3 : -1; }},
        {"PaddleBtn", "PaddleItem 4", "PaddleContainer", 4, false,
         [] { return GameValues.paddleSpriteNum; }},
        {"MapBtn", "MapItem 1", "MapContainer", 1, false, [] { return GameValues.mapDataIndex; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.container);
        // The harness lives for one pass of the loop, so each kind is bought in a newly booted
        // game, with the purse set back to 1000 first.
        support::GameHarness harness;
        PlayerPrefs::SetInt("earnedCoinAmount", 1000);
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);
        ASSERT_TRUE(Tap(harness, "FreePlayBtn"));
        ASSERT_TRUE(Tap(harness, k.tab));
        BringIntoView(harness, k.item, k.id, k.carousel);
        ASSERT_TRUE(Visible(k.item, "CoinHolder")) << "offered at its price";
        ASSERT_TRUE(Tap(harness, k.item));
        // The tap on the unowned item brought up the pop-up that holds this button; without that
        // tap there would be nothing to confirm.
        ASSERT_TRUE(Tap(harness, "BuyBtn")) << Shown();
        EXPECT_LT(PlayerPrefs::GetInt("earnedCoinAmount"), 1000);
        EXPECT_FALSE(Visible(k.item, "CoinHolder")) << "no price once bought";
        EXPECT_FALSE(Visible(k.item, "Checkmark")) << "bought is not chosen";
        // The stored selection must still be the default item 0 here. This catches a purchase that
        // also selects, which the check after the second tap could not tell apart.
        EXPECT_EQ(PlayerPrefs::GetInt(std::string(k.container) + " SelectedBtnIndex"), 0);
        ASSERT_TRUE(Tap(harness, k.item));
        EXPECT_TRUE(Visible(k.item, "Checkmark"));
        EXPECT_EQ(PlayerPrefs::GetInt(std::string(k.container) + " SelectedBtnIndex"), k.id);
        ASSERT_TRUE(Tap(harness, "NextBtn"));
        ASSERT_TRUE(Tap(harness, "TwoPlayersBtn"));
        // The scene change takes some frames, so the test waits up to 60 for the match scene and
        // then for its table. Reading the applied value earlier would not show that the choice
        // survived the load.
        ASSERT_TRUE(harness.RunUntil(
            [] { return engine::SceneManager::GetActiveScene().buildIndex() == kMatchScene; }, 60));
        ASSERT_TRUE(harness.RunUntilTableReady());
        EXPECT_EQ(k.applied(), k.id);
    }
}

TEST(ShopTest, AFreshInstallOwnsTheFreeItemsAndShortCoinsStoreNothing) {
    support::GameHarness harness;
    PlayerPrefs::SetInt("earnedCoinAmount", 10);
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    // Switches to a backend that keeps a list of the clips played, which the knock check further
    // down searches.
    engine::AudioBackend::UseRecording();
    ASSERT_TRUE(Tap(harness, "ShopBtn"));
    // Opening the shop has written the ownership array: 17 flags, one for each power-up, of which
    // the first five are true. The two lists below hold ids instead of flags, so owning the first
    // two environments reads as 0, 1.
    EXPECT_EQ(PlayerPrefs::GetString("PowerupContainer"),
              JsonHelper::ToJson(std::vector<bool>{true, true, true, true, true, false, false,
                                                   false, false, false, false, false, false, false,
                                                   false, false, false}));
    EXPECT_EQ(GameValues.availedEnvironments, (std::vector<int>{0, 1}));
    EXPECT_EQ(GameValues.availedPucks, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(Visible("PowerupItem 0", "Checkmark"));
    // A puck not owned: the buy pop-up with its price, and the puck's knock.
    ASSERT_TRUE(Tap(harness, "PuckBtn"));
    // Drops the sounds of opening the shop and changing tab, so a knock found later comes from the
    // scrolling or the tap on the puck.
    engine::AudioBackend::ClearRecording();
    BringIntoView(harness, "PuckItem 5", 5, false);
    ASSERT_TRUE(Tap(harness, "PuckItem 5"));
    GameObject* price = GameObject::Find("Price");
    ASSERT_NE(price, nullptr) << "the buy pop-up is open";
    // Compares the pop-up with the item's own price label rather than a fixed number, so a change
    // of prices doesn't break the test.
    EXPECT_EQ(price->GetComponent<engine::Text>()->text, GameObject::Find("PuckItem 5")
                                                             ->transform()
                                                             .Find("CoinHolder")
                                                             ->Find("Coin")
                                                             ->gameObject()
                                                             .GetComponent<engine::Text>()
                                                             ->text);
    bool knock = false;
    for (const auto& played : engine::AudioBackend::played())
        knock = knock || played.clip.find("PuckHit") != std::string::npos;
    EXPECT_TRUE(knock);
    ASSERT_TRUE(Tap(harness, "BuyBtn"));
    // With 10 coins the purchase is refused and the coins pop-up, known by its close button, opens
    // instead. The purse must then be unchanged both in storage and in memory, and flag 5 of the
    // stored pucks must still be false.
    EXPECT_NE(GameObject::Find("CloseCoinsBtn"), nullptr) << "short of coins";
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 10);
    EXPECT_EQ(GameValues.earnedCoinAmount, 10);
    EXPECT_EQ(JsonHelper::FromJson<bool>(PlayerPrefs::GetString("PuckContainer"))[5], false);
}

TEST(ShopTest, AStoredArrayLongerThanTheItemsIsCutAndASelectionPastTheEndReset) {
    support::GameHarness harness;
    // Forty flags and selection 30 are both meant to lie beyond the last paddle. For the reset to
    // 0 to be tested, there must be no more than 30 paddles.
    PlayerPrefs::SetString("PaddleContainer", JsonHelper::ToJson(std::vector<bool>(40, true)));
    PlayerPrefs::SetInt("PaddleContainer SelectedBtnIndex", 30);
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    ASSERT_TRUE(Tap(harness, "ShopBtn"));
    // Checked before the paddle tab is opened: opening the shop is enough to repair the stored
    // array and the selection, whichever tab is in front.
    EXPECT_EQ(JsonHelper::FromJson<bool>(PlayerPrefs::GetString("PaddleContainer")).size(),
              static_cast<size_t>(ShopInventory::ItemCount("PaddleContainer")));
    EXPECT_EQ(PlayerPrefs::GetInt("PaddleContainer SelectedBtnIndex"), 0);
    ASSERT_TRUE(Tap(harness, "PaddleBtn"));
    EXPECT_TRUE(Visible("PaddleItem 0", "Checkmark"));
    // The flags that remain after the cut keep their value, so paddle 1 is still owned and shows
    // no price.
    EXPECT_FALSE(Visible("PaddleItem 1", "CoinHolder"));
}

// The bot's errand for the career: with 75 coins the cheapest items cost 60; the taps buy one
// and choose it for free play, and end on the main panel.
TEST(ShopTest, TheBotBuysTheCheapestAffordableItemAndChoosesItThroughTaps) {
    support::GameHarness harness;
    PlayerPrefs::SetInt("earnedCoinAmount", 75);
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    // The path is worked out after booting, from the coins and ownership stored at that moment,
    // and is then handed to the bot as a list of button names.
    const std::vector<std::string> taps = MenuBot::CheapestPurchaseTaps();
    ASSERT_GE(taps.size(), 5u);
    auto* bot = GameObject::Create("MenuBot")->AddComponent<MenuBot>();
    bot->menuPath = taps;  // at the bot's own pace: it waits for a carousel to stop turning
    // Both conditions are needed: 75 - 60 = 15 shows that the purchase went through, and the main
    // panel shows that the bot has walked back out of the shop.
    ASSERT_TRUE(harness.RunUntil(
        [] { return Shown() == "mainVLG" && PlayerPrefs::GetInt("earnedCoinAmount") == 15; },
        3000));
    // Gives the bot another 120 frames, so that a stray tap after the end of its path would show
    // as a different panel.
    harness.Frames(120);
    EXPECT_EQ(Shown(), "mainVLG");
    int chosen = 0;
    for (const std::string& container : ShopInventory::Containers()) {
        const int count = ShopInventory::ItemCount(container);
        const int selected = ShopInventory::Selected(container, count);
        // Selection 0 is what a container starts with, so it doesn't count as a choice. What
        // remains must be an item that is owned, and exactly one container may have one.
        if (selected == 0) continue;
        ++chosen;
        EXPECT_TRUE(ShopInventory::Owned(container, count)[static_cast<size_t>(selected)]);
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(MenuBot::CheapestPurchaseTaps().empty()) << "15 coins buy nothing";
}

// The obstacle carousel turns for a while as it opens on the chosen item and after each arrow,
// for more frames on a 120 Hz screen: the bot's taps wait for it, so the item it steps to is the
// one in the middle, and bought.
TEST(ShopTest, TheBotStepsTheCarouselToAnItemFarAlongAndBuysIt) {
    support::GameHarness harness;
    harness.SetFrameSeconds(1.0 / 120.0);
    PlayerPrefs::SetInt("earnedCoinAmount", 100000);
    constexpr int kChosen = 2;
    constexpr int kFar = 4;
    PlayerPrefs::SetInt("ObstacleContainer SelectedBtnIndex", kChosen);
    for (const std::string& container : ShopInventory::Containers()) {
        std::vector<bool> all(static_cast<size_t>(ShopInventory::ItemCount(container)), true);
        // Obstacle set 4 is the one item left unowned in the whole shop, so it is the cheapest
        // purchase whatever it costs and the bot has no other target.
        if (container == "ObstacleContainer") all[kFar] = false;
        ASSERT_TRUE(ShopInventory::StoreOwned(container, all));
    }
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    const std::vector<std::string> taps = MenuBot::CheapestPurchaseTaps();
    // The carousel opens on the chosen set 2, so the path needs 4 - 2 = 2 presses. Counting from
    // item 0 would give four and run past the target.
    ASSERT_EQ(std::count(taps.begin(), taps.end(), "RightArrow"), kFar - kChosen);
    auto* bot = GameObject::Create("MenuBot")->AddComponent<MenuBot>();
    bot->menuPath = taps;
    const int count = ShopInventory::ItemCount("ObstacleContainer");
    // EXPECT lets the test go on after a timeout, so the selection check below still reports where
    // the bot ended up.
    EXPECT_TRUE(harness.RunUntil(
        [&] {
            return Shown() == "mainVLG" &&
                   ShopInventory::Owned("ObstacleContainer", count)[static_cast<size_t>(kFar)];
        },
        3000));
    EXPECT_EQ(ShopInventory::Selected("ObstacleContainer", count), kFar);
}

// Each way into the shop shows its own tabs, the next button only where a match follows.
TEST(ShopTest, EachWayInShowsItsTabsAndTheNextButtonOnlyWhereAMatchFollows) {
    // The argument matters as much as the operation: both OnShopLoad and OnSeMenuStore show the
    // six item tabs with false and the daily bonus alone with true. The tabs are listed in the
    // order in which the loop below looks for them, since the two vectors are compared whole.
    const struct {
        const char* operation;
        engine::OperationArg arg;
        std::vector<std::string> tabs;
        bool next;
        bool level;
    } ways[] = {
        {"OnSeMenuStore",
         false,
         {"PowerupBtn", "PuckBtn", "EnvBtn", "ObstacleBtn", "PaddleBtn", "MapBtn"},
         false,
         false},
        {"OnShopLoad",
         false,
         {"PowerupBtn", "PuckBtn", "EnvBtn", "ObstacleBtn", "PaddleBtn", "MapBtn"},
         true,
         false},
        {"OnShopLoad", true, {"DailyBonusBtn"}, false, false},
        {"OnSeMenuStore", true, {"DailyBonusBtn"}, false, false},
        {"OnSetLevelStore", {}, {"PaddleBtn"}, true, true},
        {"OnFreeplayPanelLoad",
         {},
         {"PowerupBtn", "PuckBtn", "EnvBtn", "ObstacleBtn", "PaddleBtn", "MapBtn"},
         true,
         false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.operation);
        // Each way starts from a fresh game: a level way left behind would reopen the ladder.
        GameContext::Reset();
        support::GameHarness harness;
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);
        MenuManager* menu = menutest::Menu();
        // Calls the menu operation by name instead of tapping, which lets the test pass the
        // argument itself.
        ASSERT_TRUE(menu->CallOperation(way.operation, way.arg));
        harness.Frames(2);
        EXPECT_EQ(Shown(), "shopPanel");
        std::vector<std::string> shown;
        for (const char* tab : {"PowerupBtn", "PuckBtn", "EnvBtn", "ObstacleBtn", "PaddleBtn",
                                "MapBtn", "DailyBonusBtn"}) {
            // A tab that Find does not return counts as not shown; the checks on the next button
            // and the containers work the same way.
            if (GameObject::Find(tab) != nullptr) shown.emplace_back(tab);
        }
        EXPECT_EQ(shown, way.tabs);
        EXPECT_EQ(GameObject::Find("NextBtn") != nullptr, way.next);
        EXPECT_EQ(GameValues.isLevelGame, way.level);
        // The first tab shown is the one open, its container alone on screen.
        const std::string open =
            way.tabs.front() == "DailyBonusBtn"
                ? "DailyBonusContainer"
                : way.tabs.front().substr(0, way.tabs.front().size() - 3) + "Container";
        // The expected name comes from the first tab: PaddleBtn without its last three letters is
        // Paddle, which gives PaddleContainer. The other six containers must then not be found.
        for (const char* container :
             {"PowerupContainer", "PuckContainer", "EnvContainer", "ObstacleContainer",
              "PaddleContainer", "MapContainer", "DailyBonusContainer"})
            EXPECT_EQ(GameObject::Find(container) != nullptr, open == container) << container;
        EXPECT_EQ(GameObject::Find("Video Player") != nullptr, open == "PowerupContainer");
    }
}

// The carousel's arrows step one item, and do nothing at either end or while it scrolls; the
// obstacle sets' frames glow green for the one chosen, yellow owned, blue for sale.
TEST(ShopTest, CarouselArrowsStopAtTheEndsAndObstacleFramesShowTheirState) {
    support::GameHarness harness;
    PlayerPrefs::SetInt("earnedCoinAmount", 1000);
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    ASSERT_TRUE(Tap(harness, "ShopBtn"));
    ASSERT_TRUE(Tap(harness, "ObstacleBtn"));
    harness.Frames(40);
    EXPECT_EQ(SwipeButton::currentPosChild, 0);
    // The arrow can still be tapped at the end of the row, so the tap itself succeeds and only the
    // position shows that nothing moved.
    ASSERT_TRUE(Tap(harness, "LeftArrow"));
    EXPECT_EQ(SwipeButton::currentPosChild, 0) << "at the left end";
    ASSERT_TRUE(Tap(harness, "RightArrow"));
    // Pressed without the 40 frames in between, so the carousel is still turning from the first
    // press. Position 1 rather than 2 proves that the press was dropped, not queued.
    ASSERT_TRUE(Tap(harness, "RightArrow"));
    EXPECT_EQ(SwipeButton::currentPosChild, 1) << "the second press came while it scrolled";
    harness.Frames(40);
    // The frame is the first child of the item's PanelTop. The chain has no null checks, so it
    // must be given an item that exists.
    const auto glow = [](const std::string& item) {
        return GameObject::Find(item)
            ->transform()
            .Find("PanelTop")
            ->GetChild(0)
            ->gameObject()
            .GetComponent<engine::SpriteGlow>()
            ->glowColor;
    };
    const engine::Color green{0, 1, 0, 1}, blue{0, 0, 1, 1},
        yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    EXPECT_EQ(glow("ObstacleItem 0"), green);
    EXPECT_EQ(glow("ObstacleItem 1"), blue);
    ASSERT_TRUE(Tap(harness, "ObstacleItem 1"));
    ASSERT_TRUE(Tap(harness, "BuyBtn"));
    // Buying turns blue to yellow but leaves item 0 as the green one. The next tap moves green to
    // item 1 and turns item 0 yellow, while the untouched item 2 stays blue.
    EXPECT_EQ(glow("ObstacleItem 1"), yellow);
    ASSERT_TRUE(Tap(harness, "ObstacleItem 1"));
    EXPECT_EQ(glow("ObstacleItem 1"), green);
    EXPECT_EQ(glow("ObstacleItem 0"), yellow);
    EXPECT_EQ(glow("ObstacleItem 2"), blue);
    // More presses than needed, so the last ones push against the right end. From item 1, twenty
    // steps reach index 21 at most, so a longer row of sets would need more.
    for (int i = 0; i < 20; ++i) {
        Tap(harness, "RightArrow");
        harness.Frames(40);
    }
    const int last = ShopInventory::ItemCount("ObstacleContainer") - 1;
    EXPECT_EQ(SwipeButton::currentPosChild, last) << "at the right end";
    // The item in the middle is the one the arrows reached.
    const engine::Rect view =
        engine::RectTransform::Of(
            GameObject::Find("ObstacleContainer")->transform().Find("Viewport")->gameObject())
            .worldRect();
    const engine::Rect item =
        engine::RectTransform::Of(*GameObject::Find("ObstacleItem " + std::to_string(last)))
            .worldRect();
    // The index alone could be right while the picture is off, so the centres of the last item and
    // the viewport must also agree to within one unit.
    EXPECT_NEAR(item.center().x, view.center().x, 1.0f);
}

// The power-up preview is drawn live: the puck runs on the small table, and a power-up for
// sale brings its own clip.
TEST(ShopTest, ThePowerUpPreviewPlaysTheTappedPowerUpInALoop) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    ASSERT_TRUE(Tap(harness, "ShopBtn"));
    auto* video = GameObject::Find("Video Player")->GetComponent<VideoChange>();
    ASSERT_NE(video, nullptr);
    BringIntoView(harness, "PowerupItem 9", 9, false);
    ASSERT_TRUE(Tap(harness, "PowerupItem 9"));
    EXPECT_EQ(video->clip.powerUp, 9);
    // The tap on the unowned power-up also opened the buy pop-up. It is closed before the movement
    // of the preview is measured.
    ASSERT_TRUE(Tap(harness, "CloseBuyBtn"));
    GameObject* puck = GameObject::Find("Puck");
    ASSERT_NE(puck, nullptr);
    const engine::Vector2 before = engine::RectTransform::Of(*puck).anchoredPosition;
    harness.Frames(20);
    EXPECT_NE(engine::RectTransform::Of(*puck).anchoredPosition.y, before.y) << "it moves";
    const float start = video->time();
    // Runs one whole loop, counted at sixty frames a second. The cast drops less than one frame,
    // about 0.017 seconds, which the tolerance of 0.05 covers.
    harness.Frames(static_cast<int>(video->loopSeconds * 60.0f));
    EXPECT_NEAR(video->time(), start, 0.05f) << "and comes round again";
}

// Every item on sale has the picture the match draws it with, so nothing is sold that plays
// with the default look.
TEST(ShopTest, EveryItemForSaleHasTheArtTheMatchShowsItWith) {
    support::GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    // Each path is a prefix to which the item's id is added, such as Pucks/puck-6. Paddles and
    // environments need two pictures per item, and a missing one of either fails the test.
    const struct {
        const char* container;
        std::vector<std::string> paths;
    } kinds[] = {{"PowerupContainer", {"Powerups/powerup-"}},
                 {"PuckContainer", {"Pucks/puck-"}},
                 {"PaddleContainer", {"Paddles/player-", "Paddles/ai-"}},
                 {"EnvContainer", {"Background/bg-", "Background/fg-"}},
                 {"MapContainer", {"Maps/mask-"}}};
    for (const auto& kind : kinds) {
        const int count = ShopInventory::ItemCount(kind.container);
        // Without this check a container with no items would skip the loop below and pass.
        EXPECT_GT(count, 1) << kind.container;
        for (int id = 0; id < count; ++id) {
            for (const std::string& path : kind.paths)
                EXPECT_TRUE(engine::Resources::Has(path + std::to_string(id))) << path << id;
        }
    }
    // Obstacle sets have no entry in the table above. Their number on sale is held to the number
    // of variations GameValues declares.
    EXPECT_EQ(ShopInventory::ItemCount("ObstacleContainer"), GameValues.maxObstacleCombinations);
}

}  // namespace
}  // namespace game
