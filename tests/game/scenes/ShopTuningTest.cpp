#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/ShopInventory.h"
#include "game/scenes/ShopTuning.h"

namespace game {
namespace {

// A gap in the price list never gives an item away: it costs the list's highest price.
TEST(ShopTuningTest, AMissingOrNegativePriceCostsTheHighestNotNothing) {
    ShopTuning tuning;
    tuning.PuckContainer = {0, 0, 50, -5, 120};
    const struct {
        const char* container;
        int id;
        int price;
    } cases[] = {{"PuckContainer", 2, 50},  {"PuckContainer", 0, 0},     {"PuckContainer", 3, 120},
                 {"PuckContainer", 9, 120}, {"PaddleContainer", 4, 300}, {"Nowhere", 1, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(tuning.Price(c.container, c.id), c.price) << c.container << " " << c.id;
}

// The shipped list gives every item for sale its own price, from 60 to 300 coins.
TEST(ShopTuningTest, TheShippedPricesCoverEveryItemForSale) {
    const ShopTuning tuning = ShopTuning::Load();
    int unpriced = 0;
    const engine::Log::Sink previous =
        engine::Log::SetSink([&unpriced](engine::LogLevel level, const std::string&) {
            if (level >= engine::LogLevel::Warning) ++unpriced;
        });
    for (const std::string& container : ShopInventory::Containers()) {
        const int count = ShopInventory::ItemCount(container);
        const std::vector<bool> free = ShopInventory::FirstTimeOwned(container, count);
        for (int id = 0; id < count; ++id) {
            if (free[static_cast<size_t>(id)]) continue;
            const int price = tuning.Price(container, id);
            EXPECT_GE(price, 60) << container << " " << id;
            EXPECT_LE(price, 300) << container << " " << id;
        }
    }
    engine::Log::SetSink(previous);
    EXPECT_EQ(unpriced, 0) << "an item without its own price";
}

}  // namespace
}  // namespace game
