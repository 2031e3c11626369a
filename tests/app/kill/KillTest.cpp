#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "game/devtools/Monkey.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ShopInventory.h"
#include "support/KilledChild.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

using engine::PlayerPrefs;

// What the game's log said it had stored, each line printed only after its write committed.
struct Acknowledged {
    std::set<std::pair<std::string, int>> bought;  // "shop: bought <container> item <id> ..."
    int levelBought = -1;                          // "levels: level <n> bought ..." as an index
    int lines = 0;

    void Read(const std::string& line) {
        ++lines;
        std::istringstream words(
            line.substr(line.find("] ") == std::string::npos ? 0 : line.find("] ") + 2));
        std::string first;
        std::string second;
        words >> first >> second;
        if (first == "shop:" && second == "bought") {
            std::string container;
            std::string item;
            int id = -1;
            if (words >> container >> item >> id && item == "item") bought.insert({container, id});
        } else if (first == "levels:" && second == "level") {
            int number = 0;
            std::string what;
            if (words >> number >> what && what == "bought")
                levelBought = std::max(levelBought, number - 1);
        }
    }
};

// What must never go down from one kill to the next.
struct Counters {
    int unlockedLevel = 0;
    int itemsOwned = 0;
    int achievementsClaimed = 0;
    int matchesPlayed = 0;
};

// The store after a kill: whatever went before must still be there. Returns its counters.
Counters CheckStore(const std::string& db, const Acknowledged& acked, const Counters& before,
                    int kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    Counters now;
    EXPECT_TRUE(game::Monkey::CheckStore(db));  // opens, passes its check, every JSON parses
    if (!PlayerPrefs::Open(db, PlayerPrefs::Access::ReadOnly)) {
        ADD_FAILURE() << "the store does not open";
        return before;
    }
    for (const std::string& container : game::ShopInventory::Containers()) {
        const int count = game::ShopInventory::ItemCount(container);
        const std::vector<bool> owned = game::ShopInventory::Owned(container, count);
        now.itemsOwned += static_cast<int>(std::count(owned.begin(), owned.end(), true));
        for (const auto& [box, id] : acked.bought) {
            if (box == container) {
                EXPECT_TRUE(id >= 0 && id < count && owned[static_cast<size_t>(id)])
                    << container << " item " << id << " was bought and is not owned";
            }
        }
    }
    const std::vector<bool> claimed = game::LevelAchievements::Claimed();
    now.achievementsClaimed = static_cast<int>(std::count(claimed.begin(), claimed.end(), true));
    now.unlockedLevel = PlayerPrefs::GetInt("unlockedLevelIndex");
    EXPECT_GE(now.unlockedLevel, acked.levelBought) << "a bought level is locked again";
    const int coins = PlayerPrefs::GetInt("earnedCoinAmount");
    EXPECT_GE(coins, 0);
    const auto profile =
        nlohmann::json::parse(PlayerPrefs::GetString("profile", "{}"), nullptr, false);
    if (profile.is_object()) {
        now.matchesPlayed = profile.value("gamesWon", 0) + profile.value("gamesLost", 0);
    }
    PlayerPrefs::Close();
    EXPECT_GE(now.unlockedLevel, before.unlockedLevel);
    EXPECT_GE(now.itemsOwned, before.itemsOwned);
    EXPECT_GE(now.achievementsClaimed, before.achievementsClaimed);
    EXPECT_GE(now.matchesPlayed, before.matchesPlayed);
    return now;
}

int Kills() {
    const char* asked = std::getenv("NEONHOCKEY_KILLS");
    const int kills = asked != nullptr ? std::atoi(asked) : 0;
    return kills > 0 ? kills : 200;
}

// One save, the career bot walking its menus, purchases and matches again and again, each run
// killed by SIGKILL at a random moment: the store opens after every kill, holds every purchase
// the game acknowledged, and its counters never go down.
TEST(KillTest, AKilledCareerLosesNothingItAcknowledged) {
    const ScratchDir dir;
    const std::string db = dir.path() + "/prefs.db";
    const int kills = Kills();
    uint64_t random = 0x5DEECE66DULL;
    auto next = [&random](uint32_t below) {
        random = random * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(random >> 33) % below;
    };
    Acknowledged acked;
    Counters counters;
    int killed = 0;
    for (int run = 0; killed < kills && run < 2 * kills && !HasFatalFailure(); ++run) {
        const std::string command = std::string("exec ") + NEONHOCKEY_GAME_LAUNCHER + " " +
                                    NEONHOCKEY_BINARY_DIR + "/neonhockey --headless --autoplay " +
                                    "--career 1000 --data-dir " + dir.path() + " --seed " +
                                    std::to_string(run + 1);
        support::KilledChild game = support::KilledChild::Exec(
            {"/bin/sh", "-c", command}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(game.started());
        // A moment anywhere from the start-up to the second round (about fifty lines a round, each
        // with its match, daily rewards and a purchase): lines read, then a pause.
        const int linesBeforeKill = static_cast<int>(next(100));
        std::string line;
        for (int read = 0; read < linesBeforeKill && game.ReadLine(line, 5000); ++read)
            acked.Read(line);
        usleep(next(20000));
        const support::KilledChild::End end = game.Kill();
        for (const std::string& rest : game.RestLines()) acked.Read(rest);
        game.CloseOutput();
        // A run that ended by itself first (the bot gave up, the career ended) is no kill.
        if (end.killed) ++killed;
        counters = CheckStore(db, acked, counters, run);
    }
    EXPECT_EQ(killed, kills) << "too many runs ended before their kill";
    // The runs reached the parts that write: purchases were acknowledged and checked.
    EXPECT_GT(acked.bought.size() + static_cast<size_t>(acked.levelBought + 1), 0u);
    std::printf("kill test: %d kills, %d lines read, %zu items and %d levels bought, %d matches\n",
                killed, acked.lines, acked.bought.size(), acked.levelBought + 1,
                counters.matchesPlayed);
}

}  // namespace
}  // namespace app
