/*
 * Checks that writes made inside a PlayerPrefs::Transaction reach the store together or not at
 * all, whether it is committed, abandoned, nested, cut off from its store or killed midway. A
 * transaction starts at its construction and is undone when it leaves scope without a Commit, so
 * the tests use blocks to end one before they reopen the file. Each test starts with 100 coins in
 * a new store. Buy ignores the results of its writes; a failure shows in Commit.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "tests/support/KilledChild.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        std::string pattern = testing::TempDir() + "neontx-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/prefs.db";
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        ASSERT_TRUE(PlayerPrefs::SetInt("coins", 100));
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // What a fresh process would read from the file.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path_));
    }
    // A purchase: 40 coins for the item.
    static void Buy() {
        PlayerPrefs::SetInt("coins", PlayerPrefs::GetInt("coins") - 40);
        PlayerPrefs::SetString("items", "owned");
    }

    std::string dir_, path_;
};

TEST_F(PrefsTransactionTest, CommittedWritesStayAndUncommittedOnesGoTogether) {
    {
        PlayerPrefs::Transaction abandoned;
        Buy();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 60);  // its own writes are visible inside
    }
    // The block has ended by now, so this reads the file after the rollback.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("items"));

    {
        PlayerPrefs::Transaction purchase;
        Buy();
        EXPECT_TRUE(purchase.Commit());
        EXPECT_FALSE(purchase.Commit());  // a second commit is an error, and changes nothing
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 60);
    EXPECT_EQ(PlayerPrefs::GetString("items"), "owned");
}

TEST_F(PrefsTransactionTest, NestedTransactionsUndoOnlyTheAbandonedOne) {
    {
        PlayerPrefs::Transaction outer;
        PlayerPrefs::SetInt("a", 1);
        {
            // Ends uncommitted, so b is undone while a, written by the outer transaction, stays.
            PlayerPrefs::Transaction inner;
            PlayerPrefs::SetInt("b", 2);
        }
        {
            PlayerPrefs::Transaction inner;
            PlayerPrefs::SetInt("c", 3);
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PrefsTransactionTest, AStoreClosedInsideFailsTheCommit) {
    PlayerPrefs::Transaction purchase;
    PlayerPrefs::SetInt("coins", 0);
    // Closes the store under a live transaction. Coins must return to 100, and the write after the
    // reopen must not be stored either, or half a purchase would remain.
    Reopen();
    PlayerPrefs::SetString("items", "owned");
    EXPECT_FALSE(purchase.Commit());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("items"));
}

TEST_F(PrefsTransactionTest, AReadOnlyStoreFailsTheCommit) {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path_, PlayerPrefs::Access::ReadOnly));
    PlayerPrefs::Transaction purchase;
    Buy();
    EXPECT_FALSE(purchase.Commit());
    // The next transaction starts clean once the failed one has ended.
}

TEST_F(PrefsTransactionTest, AKillMidPurchaseLeavesTheStateBeforeOrAfter) {
    // A child buys in a loop and is killed at a random moment; every round the store must show
    // coins and items that agree.
    PlayerPrefs::Close();
    for (int round = 0; round < 5; ++round) {
        const std::string path = path_;
        const support::KillOutcome outcome = support::ForkAndKill(
            [&path](const support::KilledChild::Acknowledge& acknowledge) {
                if (!PlayerPrefs::Open(path)) _exit(2);
                for (int i = 0;; ++i) {
                    PlayerPrefs::Transaction purchase;
                    // Each purchase moves one unit from coins to items, so their sum stays 100: 49
                    // and 51 after 51 purchases. A kill that kept just the first write of the next
                    // one would give 48 + 51 = 99.
                    PlayerPrefs::SetInt("coins", PlayerPrefs::GetInt("coins") - 1);
                    PlayerPrefs::SetInt("items", PlayerPrefs::GetInt("items") + 1);
                    if (!purchase.Commit()) _exit(3);
                    // A single acknowledgement, after 51 commits, so the parent sees exactly 50
                    // however long the child goes on.
                    if (i == 50) acknowledge(i);
                }
            },
            50, static_cast<unsigned>(1000 * (round + 1)));
        ASSERT_EQ(outcome.acknowledged, 50);
        ASSERT_TRUE(outcome.end.killed);
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        EXPECT_TRUE(PlayerPrefs::IntegrityOk());
        EXPECT_GT(PlayerPrefs::GetInt("items"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("coins") + PlayerPrefs::GetInt("items"), 100)
            << "round " << round;
        // The next round forks again, so the parent's store must be closed. The balance carries
        // over, and the sum still holds.
        PlayerPrefs::Close();
    }
}

}  // namespace
}  // namespace engine
