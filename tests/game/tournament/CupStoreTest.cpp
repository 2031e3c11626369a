/*
 * Checks how the cup records survive being saved: what LoadCups builds when nothing is stored,
 * what it reads back, and what it rescues from a damaged "leagueData" text. StoreTwoRuns plays two
 * cups into the store through the game's own calls and keeps the resulting text in `stored`. The
 * tests then clear or replace GameValues.cupInfos, call Tournament again and compare. The last
 * test edits the stored text as JSON, one damage per case, and checks which cups come back new,
 * which stay whole, and that loading leaves the store as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/match/ScoreClockTestSupport.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/tournament/CupTestSupport.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using Json = engine::json_detail::Json;
using testing::UseCup;

// Gathers the locks in cup order, so a single comparison checks each cup's lock and, through the
// vector's size, the number of cups too.
std::vector<bool> LockedFlags() {
    std::vector<bool> flags;
    for (const CupInfo& cup : GameValues.cupInfos) flags.push_back(cup.locked);
    return flags;
}

class CupStoreTest : public ::testing::Test {
protected:
    // With a fixed seed a run's random draws repeat from one execution to the next, so a failing
    // case can be reproduced.
    void SetUp() override { engine::Random::InitState(11); }

    // The African Cup won once (the Asian Cup open), runs in progress in both.
    void StoreTwoRuns() {
        // The win is needed later: when a cup's stored lock cannot be read, this win in cup 0 is
        // what keeps cup 1 open.
        GameValues.playerProfile.numberOfCupWins = {1, 0, 0, 0, 0};
        Tournament::LoadCups();
        GameValues.cupInfos[1].locked = false;
        for (int cup : {0, 1}) {
            // UseCup has to come before CreateRun, because it makes the cup current and loads its
            // flags. CreateRun is given 2 for cup 0 and 3 for cup 1. Cup 1 goes last and so is
            // still the current one when MatchEnd is called.
            UseCup(cup);
            ASSERT_TRUE(Tournament::CreateRun(cup + 2));
        }
        Tournament::MatchEnd();  // the Asian run one group match on
        stored = JsonHelper::ToJson(GameValues.cupInfos, true);
        // No StoreCups call is made here, so equality shows that playing alone has written the
        // cups. A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(PlayerPrefs::GetString("leagueData"), stored);
    }

    testing::TempPrefs prefs;
    std::string stored;
};

TEST_F(CupStoreTest, AFreshStartOpensOnlyTheAfricanCupAndStoresNothing) {
    // False says that nothing was stored, yet the call still fills in the five records checked
    // below.
    EXPECT_FALSE(Tournament::LoadCups());
    ASSERT_EQ(GameValues.cupInfos.size(), 5u);
    EXPECT_EQ(LockedFlags(), (std::vector<bool>{false, true, true, true, true}));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(GameValues.cupInfos[i].cupName, GameValues.cupNames[i]);
        EXPECT_TRUE(GameValues.cupInfos[i].myTeam.empty());
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("leagueData"));
}

TEST_F(CupStoreTest, StoredCupsReadBackEqualInTheIndentedForm) {
    StoreTwoRuns();
    // A line break and four spaces before the key occur only in the indented form. The damage
    // cases write their text with the same indent of 4.
    EXPECT_NE(stored.find("\n    \"Items\": ["), std::string::npos) << stored.substr(0, 80);
    const std::vector<CupInfo> before = GameValues.cupInfos;
    // Emptied so that the records compared below can only have come from the store, not from
    // memory.
    GameValues.cupInfos.clear();
    EXPECT_TRUE(Tournament::LoadCups());
    ASSERT_EQ(GameValues.cupInfos.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(engine::JsonUtility::ToJson(GameValues.cupInfos[i]),
                  engine::JsonUtility::ToJson(before[i]))
            << i;
    }
    EXPECT_EQ(GameValues.cupInfos[1].matchId, 1);
    EXPECT_EQ(GameValues.cupInfos[2].myTeam, "") << "a cup without a run reads back empty";
}

TEST_F(CupStoreTest, APracticeGroupIsNeverStoredOverThePlayersCups) {
    StoreTwoRuns();
    GameValues.cupInfos = {GameValues.cupInfos[0]};
    // StoreTwoRuns left cup 1 current, which would lie past the end of this list of one.
    GameValues.leagueId = 0;
    Tournament::MatchEnd();
    EXPECT_FALSE(Tournament::StoreCups());
    EXPECT_EQ(PlayerPrefs::GetString("leagueData"), stored);
}

struct DamageCase {
    const char* what;
    // Edits the parsed text in place. Null means there is nothing to edit and the case stores a
    // text cut off in the middle.
    std::function<void(Json&)> damage;  // on the stored "leagueData"
    std::vector<bool> fresh;            // which cups come back as new records
    // The locks expected after loading, for renewed and kept cups alike.
    std::vector<bool> locked;
};

TEST_F(CupStoreTest, DamagedCupsAreRenewedOneByOneKeepingTheirLockAndTheRestOfTheSave) {
    const std::vector<bool> asianOpen = {false, false, true, true, true};
    // Returns a reference into the document it is given, so assigning to the result or erasing
    // from it changes that document.
    const auto asian = [](Json& j) -> Json& { return j["Items"][1]; };
    const DamageCase cases[] = {
        {"not JSON", nullptr, {true, true, true, true, true}, asianOpen},
        {"no Items",
         [](Json& j) {
             j = Json::object({{"cups", j["Items"]}});
         },
         {true, true, true, true, true},
         asianOpen},
        {"Items is not an array",
         [](Json& j) { j["Items"] = 5; },
         {true, true, true, true, true},
         asianOpen},
        {"three cups only",
         [](Json& j) {
             // The higher index goes first: erasing 3 first would move the last cup down to 3 and
             // leave no element 4 to erase.
             j["Items"].erase(4);
             j["Items"].erase(3);
         },
         {false, false, false, true, true},
         asianOpen},
        {"a cup that is not a record",
         [&](Json& j) { asian(j) = "Asian Cup"; },
         {false, true, false, false, false},
         asianOpen},
        {"a group too few",
         [&](Json& j) { asian(j)["groupInfos"].erase(3); },
         {false, true, false, false, false},
         asianOpen},
        {"a group of five",
         [&](Json& j) {
             auto& teams = asian(j)["groupInfos"][2]["teamInfos"];
             teams.push_back(teams[0]);
         },
         {false, true, false, false, false},
         asianOpen},
        {"a flag twice",
         [&](Json& j) {
             // The copy crosses from group 1 to group 3, so a check within single groups would not
             // notice it; the flag must be unique in the whole cup.
             asian(j)["groupInfos"][3]["teamInfos"][2] = asian(j)["groupInfos"][1]["teamInfos"][0];
         },
         {false, true, false, false, false},
         asianOpen},
        {"a negative team id",
         [&](Json& j) { asian(j)["groupInfos"][1]["teamInfos"][1]["teamId"] = -4; },
         {false, true, false, false, false},
         asianOpen},
        {"a team id past the flag list",
         [&](Json& j) { asian(j)["groupInfos"][1]["teamInfos"][1]["teamId"] = 500; },
         {false, true, false, false, false},
         asianOpen},
        {"a team under another flag's id",
         [&](Json& j) {
             auto& teams = asian(j)["groupInfos"][2]["teamInfos"];
             teams[0]["teamId"] = teams[1]["teamId"].get<int>() + 1;
             teams[0]["teamName"] = "Atlantis";
         },
         {false, true, false, false, false},
         asianOpen},
        {"matchId past the final",
         [&](Json& j) { asian(j)["matchId"] = 9; },
         {false, true, false, false, false},
         asianOpen},
        {"a number that is text",
         [&](Json& j) { asian(j)["matchId"] = "1"; },
         {false, true, false, false, false},
         asianOpen},
        {"the player's team gone",
         [&](Json& j) { asian(j)["groupInfos"][0]["teamInfos"][0]["teamName"] = "Elsewhere"; },
         {false, true, false, false, false},
         asianOpen},
        {"a semi-final of three",
         [&](Json& j) {
             // The three teams are taken from the cup's own groups, so their number is what is
             // wrong, not who they are.
             asian(j)["semiFinalTeams"] = Json::array({asian(j)["groupInfos"][0]["teamInfos"][0],
                                                       asian(j)["groupInfos"][0]["teamInfos"][1],
                                                       asian(j)["groupInfos"][1]["teamInfos"][0]});
         },
         {false, true, false, false, false},
         asianOpen},
        {"a run missing its counters",
         [&](Json& j) { asian(j)["groupInfos"][2]["teamInfos"][3].erase("points"); },
         {false, true, false, false, false},
         asianOpen},
        {"a run's groups left without its team",
         [&](Json& j) { asian(j).erase("myTeam"); },
         {false, true, false, false, false},
         asianOpen},
        // A lost flag falls back on the profile: the African Cup won, so the Asian Cup stays open.
        {"the locked flag unreadable",
         [&](Json& j) { asian(j)["locked"] = "no"; },
         {false, false, false, false, false},
         asianOpen},
        {"a damaged cup stays locked",
         [](Json& j) {
             j["Items"][3]["locked"] = true;
             // Only the groups are broken, but the whole record is renewed. The lock is still
             // readable and is carried over to the new record.
             j["Items"][3]["groupInfos"] = 7;
         },
         {false, false, false, true, false},
         asianOpen},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so each has to clear the game state and the store itself
        // before it builds its two runs again.
        GameContext::Reset();
        PlayerPrefs::DeleteAll();
        StoreTwoRuns();
        const std::vector<CupInfo> sound = GameValues.cupInfos;
        std::string text = "{\"Items\": [{\"cupName\": \"African";  // cut short
        if (c.damage) {
            std::string why;
            Json json = *engine::JsonUtility::ParseObject(stored, why);
            c.damage(json);
            text = json.dump(4);
        }
        PlayerPrefs::SetString("leagueData", text);
        PlayerPrefs::SetInt("earnedCoinAmount", 321);
        // Taken before loading, so the check at the end can tell whether LoadCups touched the
        // profile's own entry.
        const std::string profile = PlayerPrefs::GetString("profile");

        engine::LogCapture log;
        GameValues.cupInfos.clear();
        EXPECT_TRUE(Tournament::LoadCups());
        ASSERT_EQ(GameValues.cupInfos.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            const CupInfo& cup = GameValues.cupInfos[i];
            if (c.fresh[i]) {
                EXPECT_TRUE(cup.myTeam.empty()) << "cup " << i << " keeps a run";
                EXPECT_TRUE(cup.groupInfos.empty()) << i;
                EXPECT_EQ(cup.cupName, GameValues.cupNames[i]);
            } else if (c.damage) {
                CupInfo expected = sound[i];
                // The lock comes from the case table and the other fields from the undamaged copy,
                // so damage to one cup must not spread to its neighbours.
                expected.locked = c.locked[i];
                EXPECT_EQ(engine::JsonUtility::ToJson(cup), engine::JsonUtility::ToJson(expected))
                    << "cup " << i << " is sound and must stay as it was";
            }
        }
        EXPECT_EQ(LockedFlags(), c.locked);
        bool reported = false;
        for (const auto& line : log.lines())
            reported = reported || line.level != engine::LogLevel::Info;
        EXPECT_TRUE(reported) << "the log says what was wrong";
        EXPECT_EQ(PlayerPrefs::GetString("leagueData"), text) << "reading writes nothing";
        EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 321);
        EXPECT_EQ(PlayerPrefs::GetString("profile"), profile);
        // What was read plays on: a sound run can be stored and read back again.
        EXPECT_TRUE(Tournament::StoreCups());
    }
}

}  // namespace
}  // namespace game
