/*
 * Checks the JSON text in which the game keeps its records. JsonUtility handles a single record
 * and answers with an optional, while JsonHelper handles arrays, which it puts in an object under
 * the key Items and reads back as a plain vector. The tests send a value or a text through one of
 * the two and compare the outcome, and the round trips also compare the second text with the
 * first. SampleCups supplies the nested data for the cup test.
 */
#include "game/state/JsonHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonUtility.h"
#include "game/state/CupInfo.h"
#include "game/state/PlayerProfile.h"

namespace game {
namespace {

using engine::JsonUtility;

// A profile as it stands in the store: every field has a value of its own, so a field read under
// another's name shows, and writing it again gives the stored text back, names and order kept.
TEST(JsonHelperTest, AStoredProfileReadsBackFieldByFieldAndIsWrittenAsTheSameText) {
    const std::string stored =
        R"({"playerName":"Ana","xp":120,"gamesWon":9,"gamesLost":3,"winRate":0.75,)"
        R"("gamePlayed":12,"currentWinStreak":2,"bestWinStreak":4,"winEasy":5,)"
        R"("winMedium":6,"winHard":7,"numberOfCupWins":[0,1,0,2,8]})";
    const auto profile = JsonUtility::FromJson<PlayerProfile>(stored);
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->playerName, "Ana");
    EXPECT_EQ(profile->xp, 120);
    EXPECT_EQ(profile->gamesWon, 9);
    EXPECT_EQ(profile->gamesLost, 3);
    EXPECT_EQ(profile->winRate, 0.75f);
    EXPECT_EQ(profile->gamePlayed, 12);
    EXPECT_EQ(profile->currentWinStreak, 2);
    EXPECT_EQ(profile->bestWinStreak, 4);
    EXPECT_EQ(profile->winEasy, 5);
    EXPECT_EQ(profile->winMedium, 6);
    EXPECT_EQ(profile->winHard, 7);
    EXPECT_EQ(profile->numberOfCupWins, (std::vector<int>{0, 1, 0, 2, 8}));
    EXPECT_EQ(JsonUtility::ToJson(*profile), stored);
}

TEST(JsonHelperTest, ArraysTravelInsideTheItemsWrapper) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<bool>{true, false, false}),
              R"({"Items":[true,false,false]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{0}), R"({"Items":[0]})");
    // An empty vector still writes the key, since a text without Items counts as unreadable.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), R"({"Items":[]})");

    const std::string stored = JsonHelper::ToJson(std::vector<bool>{false, true});
    EXPECT_EQ(stored, R"({"Items":[false,true]})");
    EXPECT_EQ(JsonHelper::FromJson<bool>(stored), (std::vector<bool>{false, true}));
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items":[0, 17, -3]})"), (std::vector<int>{0, 17, -3}));
}

// Keys may come in any order and unknown ones are passed over. A field of the wrong type, such as
// the text "3" for gamesWon, falls back to 0 without failing the record, and absent cup wins give
// five zeros.
TEST(JsonHelperTest, ProfileReadsAnyValidJsonWithTheseNames) {
    const auto profile = JsonUtility::FromJson<PlayerProfile>(
        R"({"extra":[1],"xp":120,"playerName":"Ana","winRate":0.75,"gamesWon":"3"})");
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->playerName, "Ana");
    EXPECT_EQ(profile->xp, 120);
    EXPECT_EQ(profile->winRate, 0.75f);
    EXPECT_EQ(profile->gamesWon, 0);
    EXPECT_EQ(profile->numberOfCupWins, std::vector<int>(5, 0));

    PlayerProfile played;
    played.playerName = "Zoë";
    played.gamesWon = 2;
    played.gamePlayed = 3;
    // 2/3 has no exact float. Seven digits, 0.6666667, are enough to read the same float back, so
    // repeated saving does not shift the rate.
    played.winRate = 2.0f / 3.0f;
    played.numberOfCupWins = {0, 1, 0, 0, 2};
    const std::string text = JsonUtility::ToJson(played);
    EXPECT_NE(text.find(R"("winRate":0.6666667,)"), std::string::npos) << text;
    const auto back = JsonUtility::FromJson<PlayerProfile>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(JsonUtility::ToJson(*back), text);
    EXPECT_EQ(back->winRate, played.winRate);
}

// Builds one full cup and one nearly bare one, so both nested and empty lists are written. Team
// values follow from t and the group letter: t = 3 in group B gives Team 3B with 9 points, which
// the round trip looks up again.
std::vector<CupInfo> SampleCups() {
    std::vector<CupInfo> cups(2);
    cups[0].cupName = "African Cup";
    cups[0].myTeam = "Ghana";
    cups[0].matchId = 4;
    cups[0].playerFlagId = 7;
    cups[0].opponentFlagId = 11;
    for (char letter : {'A', 'B'}) {
        GroupInfo group;
        group.groupName = std::string("Group ") + letter;
        for (int t = 0; t < 4; ++t) {
            TeamInfo team;
            team.teamName = "Team " + std::to_string(t) + letter;
            team.teamId = t;
            team.matchPlayed = 3;
            team.matchWon = t;
            team.goalDifference = -t;
            team.points = 3 * t;
            group.teamInfos.push_back(team);
        }
        cups[0].groupInfos.push_back(group);
    }
    cups[0].semiFinalTeams = {cups[0].groupInfos[0].teamInfos[1],
                              cups[0].groupInfos[1].teamInfos[3]};
    cups[1].cupName = "World Cup";
    cups[1].locked = true;
    return cups;
}

TEST(JsonHelperTest, CupArrayRoundTripsPrettyPrinted) {
    const std::vector<CupInfo> cups = SampleCups();
    const std::string pretty = JsonHelper::ToJson(cups, true);
    // Pretty-printed: every field on a line of its own (the whitespace is the serialiser's), the
    // data of the compact text, and each cup's fields in the record's order.
    std::istringstream lines(pretty);
    int lineCount = 0;
    for (std::string line; std::getline(lines, line); ++lineCount) {
        // No sample name holds a colon, so each one found separates a key from its value, and two
        // on a line mean two fields share it.
        EXPECT_LE(std::count(line.begin(), line.end(), ':'), 1) << line;
    }
    // Rules out an empty or very short text, for which the loop above would pass. Eight group
    // teams with at least six fields each already need 48 lines.
    EXPECT_GT(lineCount, 40);
    // With exceptions off, bad text gives a discarded value, which the next line must catch before
    // Items is indexed. The ordered type keeps keys as written, so their order can be checked.
    const auto parsed = nlohmann::ordered_json::parse(pretty, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    EXPECT_EQ(parsed, nlohmann::ordered_json::parse(JsonHelper::ToJson(cups), nullptr, false));
    std::vector<std::string> fields;
    for (auto it = parsed["Items"][0].begin(); it != parsed["Items"][0].end(); ++it)
        fields.push_back(it.key());
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "cupName", "myTeam", "groupInfos", "quarterFinalTeams", "semiFinalTeams",
                          "finalTeams", "matchId", "playerFlagId", "opponentFlagId", "locked"}));

    const std::vector<CupInfo> back = JsonHelper::FromJson<CupInfo>(pretty);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].groupInfos.size(), 2u);
    EXPECT_EQ(back[0].groupInfos[1].teamInfos[3].teamName, "Team 3B");
    EXPECT_EQ(back[0].semiFinalTeams[1].points, 9);
    EXPECT_TRUE(back[1].locked);
    EXPECT_EQ(JsonHelper::ToJson(back, true), pretty);
    EXPECT_EQ(JsonHelper::ToJson(back), JsonHelper::ToJson(cups));
}

TEST(JsonHelperTest, CupWithAbsentMyTeamReadsAsEmpty) {
    // An absent list is treated like an absent name: Group A has no teamInfos key and reads as a
    // group without teams.
    const auto cups = JsonHelper::FromJson<CupInfo>(
        R"({"Items":[{"cupName":"Asian Cup","groupInfos":[{"groupName":"Group A"}],"locked":true}]})");
    ASSERT_EQ(cups.size(), 1u);
    EXPECT_EQ(cups[0].myTeam, "");
    EXPECT_TRUE(cups[0].locked);
    ASSERT_EQ(cups[0].groupInfos.size(), 1u);
    EXPECT_TRUE(cups[0].groupInfos[0].teamInfos.empty());
}

TEST(JsonHelperTest, UnreadableTextGivesAnEmptyArrayAndALogLine) {
    // In turn: no text, no JSON, a bare array, no Items key, the key in the wrong case, a value
    // that is not an array, and one element of the wrong type. That last one empties the whole
    // result, so the valid true before it is dropped too.
    const char* texts[] = {"",
                           "garbage",
                           "[true,false]",
                           R"({})",
                           R"({"items":[true]})",
                           R"({"Items":true})",
                           R"({"Items":[true,1]})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        EXPECT_TRUE(JsonHelper::FromJson<bool>(text).empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].level, engine::LogLevel::Info) << "a fault, not a note";
    }
}

}  // namespace
}  // namespace game
