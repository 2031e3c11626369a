/*
 * Checks how levels are laid out, paged, bought and rewarded, comparing the PlayerPrefs store with
 * the GameValues in memory after each step. The fixture puts the same level and coins in both
 * places, so a change that reaches only one of them shows up. Buying is tried with enough coins,
 * too few, nothing left to buy, a read-only store and a child process killed partway. Achievements
 * are then checked against the shop containers they give items from. Unlocked levels are
 * zero-based indexes, while achievements use level numbers that start at 1.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/LevelLadder.h"
#include "game/progression/ShopInventory.h"
#include "game/progression/StageButton.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "support/GameHarness.h"
#include "support/KilledChild.h"

namespace game {
namespace {

using engine::PlayerPrefs;

class LevelLadderTest : public ::testing::Test {
protected:
    // Level indexes therefore run from 0 to 254, and 254 is the index at which nothing is left to
    // buy. The harness member already exists when SetUp runs.
    void SetUp() override { GameValues.totalLevels = 255; }
    // The ladder as a menu start leaves it: unlocked level, coins and unplayed levels stored.
    static void Store(int unlocked, int coins) {
        // Memory and store are set together because the tests compare both. The unplayed list is
        // {0} whatever level is unlocked, so a purchase shows up as one added entry.
        GameValues.unlockedLevelIndex = unlocked;
        GameValues.earnedCoinAmount = coins;
        PlayerPrefs::SetInt("unlockedLevelIndex", unlocked);
        PlayerPrefs::SetInt("earnedCoinAmount", coins);
        PlayerPrefs::SetString("UnplayedLevelsIndex", JsonHelper::ToJson(std::vector<int>{0}));
    }
    static std::vector<int> StoredUnplayed() {
        return JsonHelper::FromJson<int>(PlayerPrefs::GetString("UnplayedLevelsIndex"));
    }
    support::GameHarness harness;
};

TEST_F(LevelLadderTest, EachLevelHasItsOwnMapObstaclesAndGoalOffset) {
    const struct {
        // The expected values agree with map = index % 15, obstacles = index % 17 and goal
        // deviation = index / 32. For index 254 these give 14, 16 and 7; index 17 gives map 2 but
        // obstacle set 0, so map and obstacles do not advance together.
        int level, map, obstacles, goalDeviation;
    } cases[] = {{0, 0, 0, 0},   {16, 1, 16, 0}, {17, 2, 0, 0},
                 {31, 1, 14, 0}, {32, 2, 15, 1}, {254, 14, 16, 7}};
    for (const auto& c : cases) {
        // Set before the button is used, since the Assign calls take no level and work from this
        // global.
        GameValues.currentLevelIndex = c.level;
        StageButton button;
        button.AssignObstacle();
        button.AssignMap();
        button.AssignGoalDeviation();
        // A copy by value, taken before SetObstacleVariation overwrites the same global fields.
        // The copy holds what the button built and the live object then holds the expected
        // variation, so no obstacle data has to be spelled out here.
        const auto built = GameValues;
        GameValues.SetObstacleVariation(c.obstacles);
        EXPECT_EQ(built.mapDataIndex, c.map) << "level index " << c.level;
        EXPECT_EQ(built.goalDeviation, c.goalDeviation) << "level index " << c.level;
        EXPECT_EQ(built.numOfMapFeatureObj, GameValues.numOfMapFeatureObj) << c.level;
        EXPECT_EQ(built.MapFeatureObj, GameValues.MapFeatureObj) << c.level;
        EXPECT_EQ(built.MapFeatureObjMove, GameValues.MapFeatureObjMove) << c.level;
        EXPECT_EQ(built.StickSpinOption, GameValues.StickSpinOption) << c.level;
    }
}

TEST_F(LevelLadderTest, PagesHoldTheHighestOpenLevel) {
    const struct {
        // Page numbers are zero-based: 19 / 20 is page 0, 20 / 20 is page 1 and 254 / 16 is page
        // 15.
        int level, perPage, page;
    } cases[] = {{0, 20, 0}, {19, 20, 0}, {20, 20, 1}, {254, 20, 12}, {254, 16, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelLadder::PageOf(c.level, c.perPage), c.page) << c.level << "/" << c.perPage;
    // The last page comes from the last index, 254 / 20 = 12, which makes 13 pages. With 15 per
    // page 255 divides exactly into 17, and no empty extra page may appear.
    EXPECT_EQ(LevelLadder::LastPage(255, 20), 12);
    EXPECT_EQ(LevelLadder::PageCount(255, 20), 13);
    EXPECT_EQ(LevelLadder::PageCount(255, 15), 17);
}

TEST_F(LevelLadderTest, BuyingTheNextLevelSpendsExactlyThePriceOrNothing) {
    const struct {
        const char* what;
        int unlocked, coins;
        LevelLadder::BuyResult result;
        int coinsAfter, unlockedAfter;
        // A purchase appends the newly opened index, giving {0, 1}; a refusal must leave {0}.
        std::vector<int> unplayedAfter;
    } cases[] = {
        {"exactly the price", 0, 90, LevelLadder::BuyResult::Bought, 0, 1, {0, 1}},
        {"one coin short", 0, 89, LevelLadder::BuyResult::TooFewCoins, 89, 0, {0}},
        {"the last level open", 254, 5000, LevelLadder::BuyResult::NothingToBuy, 5000, 254, {0}},
    };
    for (const auto& c : cases) {
        // Resets both sides for each row, so no row depends on the purchase before it.
        Store(c.unlocked, c.coins);
        EXPECT_EQ(LevelLadder::BuyNextLevel(90), c.result) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), c.coinsAfter) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("unlockedLevelIndex"), c.unlockedAfter) << c.what;
        EXPECT_EQ(StoredUnplayed(), c.unplayedAfter) << c.what;
        EXPECT_EQ(GameValues.earnedCoinAmount, c.coinsAfter) << c.what;
        EXPECT_EQ(GameValues.unlockedLevelIndex, c.unlockedAfter) << c.what;
    }
}

TEST_F(LevelLadderTest, ARefusedStoreLeavesCoinsAndLadderAsTheyWere) {
    Store(3, 500);
    // Taken while the store is open, because the same file is reopened below.
    const std::string path = PlayerPrefs::Path();
    ASSERT_FALSE(path.empty());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path, PlayerPrefs::Access::ReadOnly));
    EXPECT_EQ(LevelLadder::BuyNextLevel(90), LevelLadder::BuyResult::StoreFailed);
    EXPECT_EQ(GameValues.earnedCoinAmount, 500) << "memory follows the store only after it took";
    EXPECT_EQ(GameValues.unlockedLevelIndex, 3);
    // Opened normally again to confirm that the refused purchase left the file, as well as memory,
    // at 500 coins and level 3.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockedLevelIndex"), 3);
}

TEST_F(LevelLadderTest, AKillWhileBuyingLevelsLeavesCoinsAndLadderInStep) {
    // A child buys level after level and is killed at some moment: whatever the store shows,
    // every level it lists as open was paid for and is listed as unplayed.
    const std::string path = PlayerPrefs::Path();
    // 10000 coins at 10 each would pay for 1000 levels, far more than the 254 that can be bought,
    // so the child never stops for lack of coins.
    constexpr int kCoins = 10000;
    constexpr int kPrice = 10;
    for (int round = 0; round < 3; ++round) {
        // The start state is written before the fork, so the child finds it in the file and also
        // inherits the matching GameValues.
        Store(0, kCoins);
        // The parent closes its store before forking, and the child opens its own instead of
        // sharing an inherited one.
        PlayerPrefs::Close();
        // The last argument grows with the round, 500, 1000, then 1500, so the rounds do not
        // repeat the same run.
        const support::KillOutcome outcome = support::ForkAndKill(
            [&path](const support::KilledChild::Acknowledge& acknowledge) {
                // _exit ends the child without running the exit handlers and static destructors it
                // inherited from the test process.
                if (!PlayerPrefs::Open(path)) _exit(2);
                for (int i = 0; LevelLadder::BuyNextLevel(kPrice) == LevelLadder::BuyResult::Bought;
                     ++i) {
                    // Sent once, after the eleventh purchase has returned, so at least index 11
                    // must be open. That is why the parent can require more than 10.
                    if (i == 10) acknowledge(i);
                }
            },
            10, static_cast<unsigned>(500 * (round + 1)));
        ASSERT_EQ(outcome.acknowledged, 10);
        ASSERT_TRUE(PlayerPrefs::Open(path));
        const int unlocked = PlayerPrefs::GetInt("unlockedLevelIndex");
        EXPECT_GT(unlocked, 10) << "round " << round;
        // Level 0 costs nothing, so the unlocked index equals the number of purchases: index 40
        // must leave 10000 - 400 = 9600 coins.
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), kCoins - kPrice * unlocked)
            << "round " << round;
        // One entry more than the index, because the list holds 0 up to and including the unlocked
        // level.
        std::vector<int> listed(static_cast<size_t>(unlocked) + 1);
        for (int i = 0; i <= unlocked; ++i) listed[static_cast<size_t>(i)] = i;
        EXPECT_EQ(StoredUnplayed(), listed) << "round " << round;
    }
}

// The entries of menu/achievements.json used below.
size_t EntryOfLevel(int levelNumber) {
    const auto list = LevelAchievements::List();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].levelIndex == levelNumber) return i;
    // The failure is recorded without stopping the caller, which goes on with entry 0; later
    // failures in the same test may only follow from this one.
    ADD_FAILURE() << "no achievement for level " << levelNumber;
    return 0;
}

TEST_F(LevelLadderTest, EveryAchievementGivesAnItemThatExistsAndIsNotFree) {
    const auto list = LevelAchievements::List();
    ASSERT_FALSE(list.empty());
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string container = LevelAchievements::ContainerOf(list[i].itemType);
        const int count = ShopInventory::ItemCount(container);
        // These two bounds are fatal checks because the index is used to subscript the ownership
        // flags just below.
        ASSERT_GE(list[i].itemIndex, 0) << i;
        ASSERT_LT(list[i].itemIndex, count) << i << " in " << container;
        EXPECT_FALSE(
            ShopInventory::FirstTimeOwned(container, count)[static_cast<size_t>(list[i].itemIndex)])
            << "entry " << i << " would give a free item";
        EXPECT_GE(list[i].levelIndex, 2) << "level 1 is open from the start";
        EXPECT_LE(list[i].levelIndex, 255);
    }
}

TEST_F(LevelLadderTest, AnAchievementIsReachedOnceItsLevelIsOpen) {
    // Level number 10 is index 9, so an unlocked index of 9 just reaches it while 11 is still one
    // short.
    EXPECT_TRUE(LevelLadder::Reached(10, 9));
    EXPECT_FALSE(LevelLadder::Reached(11, 9));
    const size_t level10 = EntryOfLevel(10);
    // Index 8 means level 9 is the highest open, one short of the achievement. The refusal must
    // also leave its claimed flag unset.
    GameValues.unlockedLevelIndex = 8;
    EXPECT_EQ(LevelLadder::ClaimAchievement(level10), LevelLadder::ClaimResult::Unreached);
    EXPECT_FALSE(LevelAchievements::Claimed()[level10]);
    GameValues.unlockedLevelIndex = 9;
    EXPECT_EQ(LevelLadder::ClaimAchievement(level10), LevelLadder::ClaimResult::Claimed);
    // The list size is the first index past the end.
    EXPECT_EQ(LevelLadder::ClaimAchievement(LevelAchievements::List().size()),
              LevelLadder::ClaimResult::NoSuchEntry);
}

TEST_F(LevelLadderTest, AClaimOwnsTheItemInTheStoredContainerOnceOnly) {
    const struct {
        int level;
        const char* container;
        std::vector<int>* owned;
    } cases[] = {{3, "PuckContainer", &GameValues.availedPucks},
                 {5, "PowerupContainer", &GameValues.availedPowers},
                 {8, "EnvContainer", &GameValues.availedEnvironments}};
    // Opens level number 10, so the rewards of levels 3, 5 and 8 are all within reach.
    GameValues.unlockedLevelIndex = 9;
    for (const auto& c : cases) {
        const size_t entry = EntryOfLevel(c.level);
        const int item = LevelAchievements::List()[entry].itemIndex;
        const int count = ShopInventory::ItemCount(c.container);
        // With no stored array, the claim has to start from the free items; writing the reward
        // alone would take those away from the player.
        ASSERT_FALSE(PlayerPrefs::HasKey(c.container)) << "the shop never opened";
        ASSERT_FALSE(ShopInventory::Owned(c.container, count)[static_cast<size_t>(item)])
            << "a reward is not free from the start";

        EXPECT_EQ(LevelLadder::ClaimAchievement(entry), LevelLadder::ClaimResult::Claimed);
        // The repeated claim comes before the ownership checks, so they also show that it added
        // nothing.
        EXPECT_EQ(LevelLadder::ClaimAchievement(entry), LevelLadder::ClaimResult::AlreadyClaimed);

        std::vector<bool> expected = ShopInventory::FirstTimeOwned(c.container, count);
        expected[static_cast<size_t>(item)] = true;
        EXPECT_EQ(JsonHelper::FromJson<bool>(PlayerPrefs::GetString(c.container)), expected)
            << c.container << ": the free items stay owned, the reward joins them";
        // Exactly one occurrence: the first claim added the item to the list in memory and the
        // second did not add it again.
        EXPECT_EQ(std::count(c.owned->begin(), c.owned->end(), item), 1) << c.container;
        EXPECT_TRUE(LevelAchievements::Claimed()[entry]);
    }
}

}  // namespace
}  // namespace game
