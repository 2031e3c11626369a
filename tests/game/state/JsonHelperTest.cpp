#include "game/state/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonUtility.h"
#include "game/state/CupInfo.h"
#include "game/state/PlayerProfile.h"

namespace game {
namespace {

using engine::JsonUtility;

TEST(JsonHelperTest, NewProfileIsStoredAsTheKnownText) {
    EXPECT_EQ(JsonUtility::ToJson(PlayerProfile{}),
              R"({"playerName":"","xp":0,"gamesWon":0,"gamesLost":0,"winRate":0.0,)"
              R"("gamePlayed":0,"currentWinStreak":0,"bestWinStreak":0,"winEasy":0,)"
              R"("winMedium":0,"winHard":0,"numberOfCupWins":[0,0,0,0,0]})");
}

TEST(JsonHelperTest, ArraysTravelInsideTheItemsWrapper) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<bool>{true, false, false}),
              R"({"Items":[true,false,false]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{0}), R"({"Items":[0]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), R"({"Items":[]})");

    const std::string stored = JsonHelper::ToJson(std::vector<bool>{false, true});
    EXPECT_EQ(stored, R"({"Items":[false,true]})");
    EXPECT_EQ(JsonHelper::FromJson<bool>(stored), (std::vector<bool>{false, true}));
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items":[0, 17, -3]})"), (std::vector<int>{0, 17, -3}));
}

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
    played.winRate = 2.0f / 3.0f;
    played.numberOfCupWins = {0, 1, 0, 0, 2};
    const std::string text = JsonUtility::ToJson(played);
    EXPECT_NE(text.find(R"("winRate":0.6666667,)"), std::string::npos) << text;
    const auto back = JsonUtility::FromJson<PlayerProfile>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(JsonUtility::ToJson(*back), text);
    EXPECT_EQ(back->winRate, played.winRate);
}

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
    EXPECT_EQ(
        pretty.rfind("{\n    \"Items\": [\n        {\n            \"cupName\": \"African Cup\",\n"
                     "            \"myTeam\": \"Ghana\",\n            \"groupInfos\": [",
                     0),
        0u)
        << pretty;
    EXPECT_NE(pretty.find("\"finalTeams\": [],\n            \"matchId\": 4,\n            "
                          "\"playerFlagId\": 7,\n            \"opponentFlagId\": 11,\n"
                          "            \"locked\": false\n"),
              std::string::npos)
        << pretty;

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
    const auto cups = JsonHelper::FromJson<CupInfo>(
        R"({"Items":[{"cupName":"Asian Cup","groupInfos":[{"groupName":"Group A"}],"locked":true}]})");
    ASSERT_EQ(cups.size(), 1u);
    EXPECT_EQ(cups[0].myTeam, "");
    EXPECT_TRUE(cups[0].locked);
    ASSERT_EQ(cups[0].groupInfos.size(), 1u);
    EXPECT_TRUE(cups[0].groupInfos[0].teamInfos.empty());
}

TEST(JsonHelperTest, UnreadableTextGivesAnEmptyArrayAndALogLine) {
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
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
}  // namespace game
