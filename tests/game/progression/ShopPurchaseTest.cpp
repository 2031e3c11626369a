/*
 * Checks that a shop purchase moves coins and ownership together, both in GameValues and in the
 * PlayerPrefs store. Single purchases cover the price limits, repeats, unknown items and the
 * achievement that gives the same item. The last test has a forked child buy everything for sale
 * in a loop until it is killed, then reopens the file and derives the expected coins from the
 * items found there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ShopInventory.h"
#include "game/progression/ShopPurchase.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"
#include "support/KilledChild.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using Result = ShopPurchase::Result;

// Sets store and memory to the same amount, so a later difference between them comes from the
// purchase.
void SetCoins(int coins) {
    PlayerPrefs::SetInt("earnedCoinAmount", coins);
    GameValues.earnedCoinAmount = coins;
}

TEST(ShopPurchaseTest, APurchaseChargesOnceAndOnlyWhenTheCoinsSuffice) {
    support::GameHarness harness;
    const struct {
        int coins;
        int price;
        Result result;
        int coinsAfter;
        // Also says whether the container's key exists afterwards, since the key is deleted before
        // each row and only a purchase writes it.
        bool owned;
    } cases[] = {
        {100, 100, Result::Bought, 0, true},              // exactly the price
        {99, 100, Result::InsufficientCoins, 99, false},  // one coin short: nothing stored
        {500, 0, Result::Bought, 500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // Without this the item bought in the first row would still be owned in the second, which
        // could then not test the price.
        PlayerPrefs::DeleteKey("PuckContainer");
        SetCoins(c.coins);
        EXPECT_EQ(ShopPurchase::Buy("PuckContainer", 9, c.price), c.result);
        EXPECT_EQ(GameValues.earnedCoinAmount, c.coinsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), c.coinsAfter);
        EXPECT_EQ(ShopInventory::Owned("PuckContainer", 15)[9], c.owned);
        EXPECT_EQ(PlayerPrefs::HasKey("PuckContainer"), c.owned) << "a refusal stores nothing";
    }
    // A second purchase of an owned item charges nothing.
    EXPECT_EQ(ShopPurchase::Buy("PuckContainer", 9, 10), Result::AlreadyOwned);
    // The last row bought the item for 0, so 500 coins and the ownership carry over into these
    // refusals.
    EXPECT_EQ(GameValues.earnedCoinAmount, 500);
    // Puck ids run from 0 to 14, making 15 the first unknown one. The next container has no items,
    // so even id 0 is unknown there.
    EXPECT_EQ(ShopPurchase::Buy("PuckContainer", 15, 10), Result::UnknownItem);
    EXPECT_EQ(ShopPurchase::Buy("DailyBonusContainer", 0, 10), Result::UnknownItem);
    EXPECT_EQ(GameValues.earnedCoinAmount, 500);
}

TEST(ShopPurchaseTest, BuyingPowerUpSevenClaimsTheAchievementThatGivesIt) {
    support::GameHarness harness;
    const int entry = LevelAchievements::EntryFor(LevelAchievements::kPowerup, 7);
    ASSERT_GE(entry, 0) << "the achievement list gives power-up 7";
    SetCoins(1000);
    ASSERT_EQ(ShopPurchase::Buy("PowerupContainer", 7, 120), Result::Bought);
    // Compared flag by flag below: the entry giving power-up 7 must be claimed and the others must
    // stay unclaimed.
    const std::vector<bool> claimed = LevelAchievements::Claimed();
    for (size_t i = 0; i < claimed.size(); ++i)
        EXPECT_EQ(claimed[i], static_cast<int>(i) == entry) << i;
    EXPECT_EQ(GameValues.isLevelAchievementClaimed, claimed);
    // The bought id is appended to the list of available powers, so it is expected at the end.
    EXPECT_EQ(GameValues.availedPowers.back(), 7);
    // A puck no achievement gives claims nothing.
    ASSERT_EQ(LevelAchievements::EntryFor(LevelAchievements::kPuck, 14), -1);
    ASSERT_EQ(ShopPurchase::Buy("PuckContainer", 14, 100), Result::Bought);
    EXPECT_EQ(LevelAchievements::Claimed(), claimed);
}

// Every item that is not free, with the price the child pays for it.
std::vector<std::pair<std::string, int>> ForSale() {
    // Free items are left out because the child treats any result but Bought as an error, and an
    // item it already owns would end it.
    std::vector<std::pair<std::string, int>> items;
    for (const std::string& container : ShopInventory::Containers()) {
        const int count = ShopInventory::ItemCount(container);
        const std::vector<bool> free = ShopInventory::FirstTimeOwned(container, count);
        for (int id = 0; id < count; ++id)
            if (!free[static_cast<size_t>(id)]) items.emplace_back(container, id);
    }
    return items;
}

// The price depends on the id, so id 5 costs 15 and id 7 costs 17. The child pays by this function
// and the parent recomputes by it, so both must keep using it.
int PriceOf(int id) {
    return 10 + id;
}

// A child buys every item over and over (the store emptied of items and coins put back in one
// transaction after each pass) and is killed in the middle: whatever it had reached, the coins
// spent are exactly the prices of the items owned.
TEST(ShopPurchaseTest, AStoreKilledInTheMiddleOfPurchasesKeepsCoinsAndItemsTogether) {
    support::GameHarness harness;
    // Has to cover one whole pass over the items, since a purchase refused for lack of coins ends
    // the child with code 4.
    constexpr int kStart = 1000000;
    const std::string path = harness.dataDir() + "/shop-kill.db";
    const auto items = ForSale();
    for (int round = 0; round < 3; ++round) {
        // Closed before the fork so the child opens the file itself. In later rounds this closes
        // the store reopened at the end of the round before.
        PlayerPrefs::Close();
        // The rounds kill after purchase 40, 65 and 90, so the child stops at different points of
        // a pass.
        const int killAt = 40 + 25 * round;
        const support::KillOutcome outcome = support::ForkAndKill(
            [&path, &items](const support::KilledChild::Acknowledge& acknowledge) {
                // Codes 2, 3 and 4 tell a failed open, reset and purchase apart when the parent
                // reports the child's exit.
                if (!PlayerPrefs::Open(path)) _exit(2);
                for (int done = 0;; ++done) {
                    // True for the very first purchase too, so each round starts from a clean
                    // store whatever the previous child left behind.
                    if (done % static_cast<int>(items.size()) == 0) {
                        // Removing the items and restoring the coins must commit as one step; a
                        // kill between them would leave the coins out of line with the items
                        // owned.
                        PlayerPrefs::Transaction reset;
                        for (const std::string& c : ShopInventory::Containers())
                            PlayerPrefs::DeleteKey(c);
                        PlayerPrefs::SetInt("earnedCoinAmount", kStart);
                        if (!reset.Commit()) _exit(3);
                        // Memory follows only after the commit has succeeded, so it holds the same
                        // balance as the store before the next purchase.
                        GameValues.earnedCoinAmount = kStart;
                    }
                    const auto& [container, id] = items[static_cast<size_t>(done) % items.size()];
                    if (ShopPurchase::Buy(container, id, PriceOf(id)) != Result::Bought) _exit(4);
                    // Sent after Buy has returned, so an acknowledged number stands for a finished
                    // purchase.
                    acknowledge(done);
                }
            },
            killAt);
        // A child that ended by itself hit one of the error exits, and the coin check would then
        // prove nothing about a kill.
        ASSERT_TRUE(outcome.end.killed) << "child exited with " << outcome.end.exitCode;
        ASSERT_GE(outcome.acknowledged, killAt);

        ASSERT_TRUE(PlayerPrefs::Open(path));
        int spent = 0;
        int owned = 0;
        for (const std::string& container : ShopInventory::Containers()) {
            const int count = ShopInventory::ItemCount(container);
            const std::vector<bool> flags = ShopInventory::Owned(container, count);
            const std::vector<bool> free = ShopInventory::FirstTimeOwned(container, count);
            for (int id = 0; id < count; ++id) {
                // Only bought items count. The free ones are flagged as owned as well but cost
                // nothing, and counting them would make the expected balance too low.
                if (flags[static_cast<size_t>(id)] && !free[static_cast<size_t>(id)]) {
                    spent += PriceOf(id);
                    ++owned;
                }
            }
        }
        // Names the round in a failure message, since the three rounds share the same check.
        SCOPED_TRACE(round);
        // A kill just after a cycle's reset leaves nothing bought and every coin kept.
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), kStart - spent) << owned << " owned";
    }
}

}  // namespace
}  // namespace game
