/*
 * Checks what ownership, selection and achievement claims read as when the stored value is
 * missing, too long, too short, unreadable or out of range. Callers pass the number of items that
 * exist, and the flags come back with that length. A missing or unreadable array yields the free
 * items, while a bad selection is replaced by 0 and written back. Each test creates its harness
 * before it touches the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ShopInventory.h"
#include "game/state/JsonHelper.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::PlayerPrefs;

TEST(ShopInventoryTest, AFirstVisitOwnsTheFreeItemsOfEachContainer) {
    support::GameHarness harness;
    const struct {
        const char* container;
        // The free items are the lowest ids, so 5 means ids 0 to 4 are owned.
        int owned;
    } cases[] = {{"PowerupContainer", 5},  {"PuckContainer", 5},   {"EnvContainer", 2},
                 {"ObstacleContainer", 1}, {"PaddleContainer", 1}, {"MapContainer", 1}};
    // Makes a newly added container fail here until it is given a row.
    ASSERT_EQ(ShopInventory::Containers().size(), std::size(cases));
    for (const auto& c : cases) {
        const int count = ShopInventory::ItemCount(c.container);
        // Strictly more items than free ones, so each container has something left to obtain.
        ASSERT_GT(count, c.owned) << c.container;
        const std::vector<bool> owned = ShopInventory::Owned(c.container, count);
        ASSERT_EQ(static_cast<int>(owned.size()), count) << c.container;
        std::vector<int> expected;
        for (int i = 0; i < c.owned; ++i) expected.push_back(i);
        EXPECT_EQ(ShopInventory::OwnedIds(owned), expected) << c.container;
        EXPECT_EQ(ShopInventory::Selected(c.container, count), 0) << c.container;
    }
    // This name is not one of the shop's containers, and it reports zero items instead of failing.
    EXPECT_EQ(ShopInventory::ItemCount("DailyBonusContainer"), 0);
}

TEST(ShopInventoryTest, StoredArraysAreFittedToTheItemsThatExist) {
    support::GameHarness harness;
    // 40 stored flags against 15 items: the surplus is cut off.
    const std::vector<bool> longer(40, true);
    ASSERT_TRUE(PlayerPrefs::SetString("PuckContainer", JsonHelper::ToJson(longer)));
    EXPECT_EQ(ShopInventory::Owned("PuckContainer", 15), std::vector<bool>(15, true));

    // Three stored flags against six items: the three missing ones read as not owned.
    ASSERT_TRUE(ShopInventory::StoreOwned("EnvContainer", {true, false, true}));
    EXPECT_EQ(ShopInventory::Owned("EnvContainer", 6),
              (std::vector<bool>{true, false, true, false, false, false}));

    // An unreadable array gives the free items, never a shop with nothing owned.
    ASSERT_TRUE(PlayerPrefs::SetString("PowerupContainer", "{\"Items\":[tru"));
    EXPECT_EQ(ShopInventory::OwnedIds(ShopInventory::Owned("PowerupContainer", 17)),
              (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ShopInventoryTest, ASelectionPastTheItemsIsResetAndStored) {
    support::GameHarness harness;
    const std::string key = ShopInventory::SelectionKey("MapContainer");
    EXPECT_EQ(key, "MapContainer SelectedBtnIndex");
    // With 15 items, 15 is the first index past the end, -1 lies below the range and 99 is far
    // beyond it.
    for (int stored : {15, -1, 99}) {
        ASSERT_TRUE(PlayerPrefs::SetInt(key, stored));
        EXPECT_EQ(ShopInventory::Selected("MapContainer", 15), 0) << stored;
        // The fallback -5 shows that 0 was really written back, not just returned.
        EXPECT_EQ(PlayerPrefs::GetInt(key, -5), 0) << stored;
    }
    // The last valid index must survive, which pins the upper bound from the inside.
    ASSERT_TRUE(PlayerPrefs::SetInt(key, 14));
    EXPECT_EQ(ShopInventory::Selected("MapContainer", 15), 14);
}

TEST(LevelAchievementsTest, TheListNamesShopItemsAndTheClaimsFollowIt) {
    support::GameHarness harness;
    const auto list = LevelAchievements::List();
    ASSERT_FALSE(list.empty());
    for (const auto& entry : list) {
        const std::string container = LevelAchievements::ContainerOf(entry.itemType);
        ASSERT_FALSE(container.empty());
        EXPECT_GE(entry.levelIndex, 1);
        EXPECT_LE(entry.levelIndex, 255);
        // A reward the player owns from the start would give nothing.
        const auto free =
            ShopInventory::FirstTimeOwned(container, ShopInventory::ItemCount(container));
        // Fatal because the next check subscripts `free` with this index.
        ASSERT_LT(entry.itemIndex, static_cast<int>(free.size()));
        EXPECT_FALSE(free[static_cast<size_t>(entry.itemIndex)]) << container << entry.itemIndex;
        EXPECT_GE(LevelAchievements::EntryFor(entry.itemType, entry.itemIndex), 0);
    }
    // Puck 0 is free, so no achievement may offer it and the lookup reports -1.
    EXPECT_EQ(LevelAchievements::EntryFor(LevelAchievements::kPuck, 0), -1);
    // With nothing stored there is still one flag per list entry, each of them false.
    EXPECT_EQ(LevelAchievements::Claimed(), std::vector<bool>(list.size(), false));

    // Flags of a longer or shorter stored array are fitted to the list.
    ASSERT_TRUE(LevelAchievements::StoreClaimed({true}));
    std::vector<bool> expected(list.size(), false);
    expected[0] = true;
    EXPECT_EQ(LevelAchievements::Claimed(), expected);
    // The five flags beyond the list are dropped when read back.
    ASSERT_TRUE(LevelAchievements::StoreClaimed(std::vector<bool>(list.size() + 5, true)));
    EXPECT_EQ(LevelAchievements::Claimed(), std::vector<bool>(list.size(), true));
}

}  // namespace
}  // namespace game
