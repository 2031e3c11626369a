#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "game/devtools/MonkeyChecks.h"
#include "game/progression/LevelAchievements.h"
#include "game/progression/ShopInventory.h"
#include "game/state/GameValues.h"
#include "support/KilledChild.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

using engine::PlayerPrefs;

// What the game's log said it had stored, each line printed only after its write committed.
struct Acknowledged {
    std::set<std::pair<std::string, int>> bought;  // "shop: bought <container> item <id> ..."
    int levelBought = -1;                          // "levels: level <n> bought ..." as an index
    std::set<std::pair<std::string, int>> given;   // "levels: achievement <entry> claimed"
    // Owned after a kill though never acknowledged: the one write a kill may cut from its line.
    std::set<std::pair<std::string, int>> landedUnsaid;
    int lines = 0;
    int daily = 0;                       // "daily rewards: day <n> claimed ..."
    std::map<std::string, int> cupWins;  // "cups: "<cup>" won; <n> wins of it so far"
    int CupsWon() const {
        int won = 0;
        for (const auto& [cup, wins] : cupWins) won += wins;
        return won;
    }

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
        } else if (first == "daily" && second == "rewards:") {
            std::string day;
            int number = 0;
            std::string what;
            if (words >> day >> number >> what && day == "day" && what == "claimed,") ++daily;
        } else if (first == "cups:" && second.size() > 1 && second.front() == '"') {
            // The cup's name has spaces: "cups: "African Cup" won; 2 wins of it so far".
            const std::string rest = line.substr(line.find("cups: \"") + 7);
            const size_t close = rest.find("\" won; ");
            if (close != std::string::npos) {
                const int wins = std::atoi(rest.c_str() + close + 7);
                int& known = cupWins[rest.substr(0, close)];
                known = std::max(known, wins);
            }
        } else if (first == "levels:" && second == "achievement") {
            size_t entry = 0;
            std::string what;
            const auto& list = game::LevelAchievements::List();
            if (words >> entry >> what && what == "claimed" && entry < list.size()) {
                given.insert({game::LevelAchievements::ContainerOf(list[entry].itemType),
                              list[entry].itemIndex});
            }
        }
    }
};

// What must never go down from one kill to the next.
struct Counters {
    int unlockedLevel = 0;
    int itemsOwned = 0;
    int achievementsClaimed = 0;
    int matchesPlayed = 0;
    int cupsWon = 0;
    int cupsOpen = 0;
};

// The store after a kill: whatever went before must still be there. Returns its counters.
Counters CheckStore(const std::string& db, Acknowledged& acked, const Counters& before, int kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    Counters now;
    int unsaid = 0;
    EXPECT_TRUE(
        game::MonkeyChecks::StoreReadsBack(db));  // opens, passes its check, every JSON parses
    if (!PlayerPrefs::Open(db, PlayerPrefs::Access::ReadOnly)) {
        ADD_FAILURE() << "the store does not open";
        return before;
    }
    for (const std::string& container : game::ShopInventory::Containers()) {
        const int count = game::ShopInventory::ItemCount(container);
        const std::vector<bool> owned = game::ShopInventory::Owned(container, count);
        now.itemsOwned += static_cast<int>(std::count(owned.begin(), owned.end(), true));
        // An item owned was free, bought or given by an achievement, each acknowledged; only the
        // last write before a kill may have landed without its line.
        const std::vector<bool> free = game::ShopInventory::FirstTimeOwned(container, count);
        for (int id = 0; id < count; ++id) {
            const std::pair<std::string, int> item{container, id};
            if (!owned[static_cast<size_t>(id)] || free[static_cast<size_t>(id)] ||
                acked.bought.count(item) != 0 || acked.given.count(item) != 0 ||
                acked.landedUnsaid.count(item) != 0)
                continue;
            acked.landedUnsaid.insert(item);
            ++unsaid;
        }
        for (const auto& [box, id] : acked.bought) {
            if (box == container) {
                EXPECT_TRUE(id >= 0 && id < count && owned[static_cast<size_t>(id)])
                    << container << " item " << id << " was bought and is not owned";
            }
        }
    }
    EXPECT_LE(unsaid, 1) << "items owned that nothing paid for or gave";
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
        const auto wins = profile.value("numberOfCupWins", std::vector<int>{});
        for (size_t cup = 0; cup < game::GameValues::cupNames.size(); ++cup) {
            const int stored = cup < wins.size() ? wins[cup] : 0;
            now.cupsWon += stored;
            const auto said = acked.cupWins.find(game::GameValues::cupNames[cup]);
            if (said != acked.cupWins.end()) {
                EXPECT_GE(stored, said->second) << "a won " << said->first << " is not counted";
            }
        }
    }
    // A cup once open stays open: the win that opens the next is stored with it.
    const auto cups =
        nlohmann::json::parse(PlayerPrefs::GetString("leagueData", "{}"), nullptr, false);
    if (cups.is_object() && cups.contains("Items") && cups["Items"].is_array()) {
        for (const auto& cup : cups["Items"])
            if (cup.is_object() && !cup.value("locked", true)) ++now.cupsOpen;
    }
    PlayerPrefs::Close();
    EXPECT_GE(now.unlockedLevel, before.unlockedLevel);
    EXPECT_GE(now.itemsOwned, before.itemsOwned);
    EXPECT_GE(now.achievementsClaimed, before.achievementsClaimed);
    EXPECT_GE(now.matchesPlayed, before.matchesPlayed);
    EXPECT_GE(now.cupsWon, before.cupsWon);
    EXPECT_GE(now.cupsOpen, before.cupsOpen);
    return now;
}

// Runs on one save before a new player starts, so that the first purchases, claims and cup
// openings, the writes a new save makes, come round again.
constexpr int kCareer = 10;
// Every fourth run plays a cup from the menu on the same save (opened to it as the cup bot
// does), its matches five seconds long: its kills fall anywhere in the cup, the won final too.
constexpr int kCupEvery = 4;
constexpr int kCupLines = 200;  // about what a whole cup run prints

#if defined(__SANITIZE_ADDRESS__)
#define NEONHOCKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NEONHOCKEY_SANITIZED 1
#endif
#endif

// The kills of all shards together: 200 in CI's optimised build; the sanitizer build, whose
// game starts and plays about four times slower, kills it 40 times; NEONHOCKEY_KILLS for the long
// form.
constexpr int kShards = 4;
#ifdef NEONHOCKEY_SANITIZED
constexpr int kDefaultKills = 40;
#else
constexpr int kDefaultKills = 200;
#endif
int Kills() {
    const char* asked = std::getenv("NEONHOCKEY_KILLS");
    const int kills = asked != nullptr ? std::atoi(asked) : 0;
    return ((kills > 0 ? kills : kDefaultKills) + kShards - 1) / kShards;
}

class KillTest : public ::testing::TestWithParam<int> {};

// One save, the career bot walking its menus, purchases and matches again and again, each run
// killed by SIGKILL at a random moment: the store opens after every kill, holds every purchase
// the game acknowledged, and its counters never go down.
// Each shard runs its own share of the kills on a save of its own, side by side with the others.
TEST_P(KillTest, AKilledCareerLosesNothingItAcknowledged) {
    const ScratchDir dir;
    const std::string db = dir.path() + "/prefs.db";
    const int kills = Kills();
    uint64_t random = 0x5DEECE66DULL + static_cast<uint64_t>(GetParam());
    auto next = [&random](uint32_t below) {
        random = random * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(random >> 33) % below;
    };
    Acknowledged acked;
    Counters counters;
    size_t bought = 0;  // over every save of the shard
    int levels = 0;
    int daily = 0;
    int cups = 0;
    int killed = 0;
    for (int run = 0; killed < kills && run < 2 * kills && !HasFatalFailure(); ++run) {
        if (run > 0 && run % kCareer == 0) {
            // A new player on the same device: the save goes, the pictures cached beside it stay.
            std::error_code ignored;
            for (const char* file : {"/prefs.db", "/prefs.db-wal", "/prefs.db-shm"})
                std::filesystem::remove(dir.path() + file, ignored);
            bought += acked.bought.size();
            levels += acked.levelBought + 1;
            daily += acked.daily;
            cups += acked.CupsWon();
            acked = Acknowledged{};
            counters = Counters{};
        }
        const bool cupRun = run % kCupEvery == kCupEvery - 1;
        const std::string what =
            cupRun ? "--cup-run " + std::to_string((run / kCupEvery) % 5) + " --match-seconds 5"
                   : std::string("--career 1000");
        const std::string command = std::string("exec ") + NEONHOCKEY_GAME_LAUNCHER + " " +
                                    NEONHOCKEY_BINARY_DIR + "/neonhockey --headless --autoplay " +
                                    what + " --data-dir " + dir.path() + " --seed " +
                                    std::to_string(GetParam() * 100000 + run + 1);
        support::KilledChild game = support::KilledChild::Exec(
            {"/bin/sh", "-c", command}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(game.started());
        // A moment anywhere from the start-up to the second round of a career (about fifty lines
        // a round, each with its match, daily rewards and a purchase), or anywhere in a cup: lines
        // read, then a pause.
        const int linesBeforeKill = static_cast<int>(next(cupRun ? kCupLines : 100));
        std::string line;
        for (int read = 0; read < linesBeforeKill && game.ReadLine(line, 20000); ++read)
            acked.Read(line);
        usleep(next(20000));
        const support::KilledChild::End end = game.Kill();
        std::string last = line;
        for (const std::string& rest : game.RestLines()) {
            acked.Read(rest);
            last = rest;
        }
        if (!end.killed) std::printf("kill test: run %d ended by itself: %s\n", run, last.c_str());
        game.CloseOutput();
        // A run that ended by itself first (the bot gave up, the career ended) is no kill.
        if (end.killed) ++killed;
        counters = CheckStore(db, acked, counters, run);
    }
    EXPECT_EQ(killed, kills) << "too many runs ended before their kill";
    bought += acked.bought.size();
    levels += acked.levelBought + 1;
    daily += acked.daily;
    cups += acked.CupsWon();
    // The runs reached the parts that write: claims and purchases were acknowledged and checked
    // (a shard of the sanitizer build's few kills may all fall in the start-up).
    if (kills >= 25) {
        EXPECT_GT(bought + static_cast<size_t>(levels + daily), 0u);
    }
    std::printf(
        "kill test: %d kills, %zu items and %d levels bought, %d daily rewards claimed, %d cups "
        "won\n",
        killed, bought, levels, daily, cups);
}

INSTANTIATE_TEST_SUITE_P(Shards, KillTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace app
