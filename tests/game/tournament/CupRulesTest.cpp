/*
 * Plays the cup rules through Tournament, from filling the groups to the won final. Input and
 * result pass through the global GameValues, where UseCup selects the cup and cupInfos holds its
 * groups, later rounds and matchId, while PlayerPrefs holds the stored text. Later knockout rounds
 * need an order: the player's own win is entered in the next list, matchId moves on, and only then
 * does PrepareKnockoutRound draw the other matches and set the opponent. Draws come from the
 * seeded engine::Random, so a drawn winner is checked against its two candidates unless the test
 * chooses the seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/match/ScoreClockTestSupport.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/tournament/CupTestSupport.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using testing::FinishedGroups;
using testing::Team;
using testing::UseCup;

// Seeding before each test makes its draws the same on every run and independent of the tests
// before it. The store is a member, so it exists from before SetUp until the test ends.
class CupRulesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(7); }
    testing::TempPrefs prefs;
};

// cup is the index into cupInfos. Four groups take 16 teams and the eight of cup 4 take 32, which
// sets how many different flags a run needs.
struct CreationCase {
    int cup;
    int groups;
};

TEST_F(CupRulesTest, ARunFillsEveryGroupWithDistinctFlagsThePlayerFirstInGroupAAndIsStored) {
    for (const CreationCase& c : {CreationCase{0, 4}, CreationCase{3, 4}, CreationCase{4, 8}}) {
        SCOPED_TRACE(c.cup);
        GameValues.cupInfos.clear();
        UseCup(c.cup);
        const int flags = static_cast<int>(GameValues.flagSprites.size());
        ASSERT_TRUE(Tournament::CreateRun(5));
        ASSERT_EQ(GameValues.cupInfos.size(), 5u);
        const CupInfo& cup = GameValues.cupInfos[static_cast<size_t>(c.cup)];
        EXPECT_EQ(cup.myTeam, testing::FlagName(5));
        EXPECT_EQ(cup.playerFlagId, 5);
        EXPECT_FALSE(cup.locked);
        ASSERT_EQ(cup.groupInfos.size(), static_cast<size_t>(c.groups));
        std::set<int> ids;
        std::set<std::string> names;
        for (size_t g = 0; g < cup.groupInfos.size(); ++g) {
            const GroupInfo& group = cup.groupInfos[g];
            EXPECT_EQ(group.groupName, std::string("Group ") + static_cast<char>('A' + g));
            ASSERT_EQ(group.teamInfos.size(), 4u);
            for (const TeamInfo& team : group.teamInfos) {
                ASSERT_GE(team.teamId, 0);
                ASSERT_LT(team.teamId, flags);
                EXPECT_EQ(team.teamName, GameValues.flagSprites[team.teamId]->name());
                EXPECT_EQ(team.matchPlayed + team.points + team.goalDifference, 0);
                ids.insert(team.teamId);
                names.insert(team.teamName);
            }
        }
        EXPECT_EQ(ids.size(), static_cast<size_t>(4 * c.groups)) << "no flag twice";
        EXPECT_EQ(names.size(), ids.size());
        EXPECT_EQ(cup.groupInfos[0].teamInfos[0].teamName, cup.myTeam);
        EXPECT_EQ(cup.opponentFlagId, cup.groupInfos[0].teamInfos[1].teamId);
        EXPECT_EQ(PlayerPrefs::GetString("leagueData"),
                  JsonHelper::ToJson(GameValues.cupInfos, true));
    }
}

TEST_F(CupRulesTest, TheSameSeedDrawsTheSameCup) {
    std::string runs[2];
    for (std::string& run : runs) {
        engine::Random::InitState(2026);
        UseCup(4);
        ASSERT_TRUE(Tournament::CreateRun(7));
        // Three rounds are played as well, so the seed has to fix the drawn results along with the
        // teams.
        for (int m = 0; m < 3; ++m) Tournament::MatchEnd();
        run = PlayerPrefs::GetString("leagueData");
    }
    EXPECT_EQ(runs[0], runs[1]);
    engine::Random::InitState(2027);
    ASSERT_TRUE(Tournament::CreateRun(7));
    EXPECT_NE(PlayerPrefs::GetString("leagueData"), runs[0]);
}

TEST_F(CupRulesTest, AFlagListTooShortOrAnIndexOutsideItStartsNoRunAndStoresNothing) {
    // Selects the cup first and then cuts its flag list, so each case starts from the length it
    // names.
    const auto shortList = [](int cup, size_t length) {
        UseCup(cup);
        GameValues.flagSprites.resize(length);
    };
    shortList(0, 16);
    // Two flags of one name count once: 15 distinct teams cannot fill four groups.
    GameValues.flagSprites[15] = GameValues.flagSprites[3];
    EXPECT_FALSE(Tournament::CreateRun(0));
    shortList(4, 31);
    EXPECT_FALSE(Tournament::CreateRun(0));
    // With the list whole again only the index is out of range: 16 flags allow 0 to 15.
    shortList(0, 16);
    EXPECT_FALSE(Tournament::CreateRun(16));
    EXPECT_FALSE(Tournament::CreateRun(-1));
    EXPECT_FALSE(PlayerPrefs::HasKey("leagueData"));
    for (const CupInfo& cup : GameValues.cupInfos) EXPECT_TRUE(cup.myTeam.empty());
    // Exactly enough flags is enough.
    EXPECT_TRUE(Tournament::CreateRun(15));
}

TEST_F(CupRulesTest, StandingsSortByPointsThenGoalDifferenceAndKeepTheOrderOfTies) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pointsAndDifference;
        std::vector<int> order;  // positions of the input, best first
    };
    // In the first case the team with 1 point comes third in spite of its difference of 5, behind
    // those with 4 and 3. The two tie cases need a stable sort, as equal teams must come out in
    // input order.
    const Case cases[] = {
        {"points first", {{1, 5}, {3, -2}, {4, 0}, {0, 0}}, {2, 1, 0, 3}},
        {"goal difference breaks equal points", {{3, 1}, {3, 4}, {3, -1}, {3, 2}}, {1, 3, 0, 2}},
        {"full ties keep their order", {{4, 2}, {4, 2}, {4, 2}, {1, 0}}, {0, 1, 2, 3}},
        {"a tie behind a better team", {{2, 0}, {2, 0}, {7, 3}, {2, 0}}, {2, 0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupInfo group;
        for (size_t i = 0; i < c.pointsAndDifference.size(); ++i) {
            TeamInfo team = Team("T" + std::to_string(i), static_cast<int>(i));
            team.points = c.pointsAndDifference[i].first;
            team.goalDifference = c.pointsAndDifference[i].second;
            group.teamInfos.push_back(team);
        }
        const std::vector<TeamInfo> sorted = Tournament::Standings(group);
        ASSERT_EQ(sorted.size(), c.order.size());
        for (size_t i = 0; i < sorted.size(); ++i)
            EXPECT_EQ(sorted[i].teamId, c.order[i]) << "place " << i;
        EXPECT_EQ(group.teamInfos[0].teamId, 0) << "the group itself keeps its order";
    }
}

TEST_F(CupRulesTest, EachGroupRoundEveryTeamPlaysOnceAndAfterTheThirdTheGroupsAreFinal) {
    UseCup(0);
    ASSERT_TRUE(Tournament::CreateRun(0));
    CupInfo& cup = GameValues.cupInfos[0];
    for (int round = 0; round < 3; ++round) {
        // The score keeper's share: the player beats team round + 1 by 2 : 1.
        auto& a = cup.groupInfos[0].teamInfos;
        ApplyGroupResult(a[0], 2, 1);
        // Rounds 0, 1 and 2 meet places 1, 2 and 3, so group A may not be re-sorted before the
        // third MatchEnd. Both sides' results go in before that call, which then plays the matches
        // the player has no part in.
        ApplyGroupResult(a[static_cast<size_t>(round) + 1], 1, 2);
        Tournament::MatchEnd();
        EXPECT_EQ(cup.matchId, round + 1);
        int goals = 0;
        for (const GroupInfo& group : cup.groupInfos) {
            int points = 0;
            for (const TeamInfo& team : group.teamInfos) {
                EXPECT_EQ(team.matchPlayed, round + 1) << team.teamName;
                EXPECT_EQ(team.matchWon + team.matchDrawn + team.matchLost, round + 1);
                EXPECT_EQ(team.points, 3 * team.matchWon + team.matchDrawn);
                goals += team.goalDifference;
                points += team.points;
            }
            EXPECT_GE(points, 4 * (round + 1));  // two matches a round, at least 2 points each
        }
        EXPECT_EQ(goals, 0) << "every goal scored is one conceded";
        EXPECT_EQ(PlayerPrefs::GetString("leagueData"),
                  JsonHelper::ToJson(GameValues.cupInfos, true));
        if (round < 2) {
            EXPECT_EQ(Tournament::SetOpponent(), a[static_cast<size_t>(round) + 2].teamId)
                << "the next opponent of group A";
        }
    }
    // Three wins: the player tops group A whatever was drawn.
    EXPECT_EQ(cup.groupInfos[0].teamInfos[0].teamName, cup.myTeam);
    for (const GroupInfo& group : cup.groupInfos) {
        const std::vector<TeamInfo> standings = Tournament::Standings(group);
        for (size_t i = 0; i < standings.size(); ++i)
            EXPECT_EQ(group.teamInfos[i].teamName, standings[i].teamName) << "sorted in place";
    }
    EXPECT_TRUE(Tournament::IsPassGroupState());
    EXPECT_EQ(Tournament::GetMyTeamIndex(), 0);
}

TEST_F(CupRulesTest, QualificationIsAPlaceAmongTheFirstTwoOfGroupA) {
    // The table stays the same and only myTeam moves down it, so the answer depends on the name's
    // place alone: 0 and 1 pass, 2 and 3 do not.
    for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE(place);
        UseCup(0);
        CupInfo cup = FinishedGroups(4, 0);
        cup.myTeam = cup.groupInfos[0].teamInfos[static_cast<size_t>(place)].teamName;
        GameValues.cupInfos = {cup};
        EXPECT_EQ(Tournament::IsPassGroupState(), place < 2);
        EXPECT_EQ(Tournament::GetMyTeamIndex(), place);
    }
    GameValues.cupInfos[0].myTeam = "Nobody";
    EXPECT_EQ(Tournament::GetMyTeamIndex(), -1);
}

// The teams a drawn pairing may send through: the winner is one of them.
void ExpectOneOf(const TeamInfo& winner, const std::string& a, const std::string& b) {
    EXPECT_TRUE(winner.teamName == a || winner.teamName == b)
        << winner.teamName << " is neither " << a << " nor " << b;
}

TEST_F(CupRulesTest, TheFirstKnockoutRoundPairsWinnersWithRunnersUpAndLeavesThePlayersSlot) {
    struct Case {
        int cup;
        // The player's place in group A, 0 or 1, and also the slot its match fills in the next
        // round: A1 stands in slot 0 and A2 in slot 1.
        int p;
        std::vector<std::pair<const char*, const char*>> pairings;  // by next-round slot
        int opponent;
    };
    const std::vector<std::pair<const char*, const char*>> continental = {
        {"A1", "C2"}, {"C1", "A2"}, {"B1", "D2"}, {"D1", "B2"}};
    std::vector<std::pair<const char*, const char*>> world = continental;
    // Groups E to H repeat the pattern of A to D, so the world cup has eight pairings, and its
    // winners go to the quarter-finals instead of the semi-finals.
    world.insert(world.end(), {{"E1", "G2"}, {"G1", "E2"}, {"F1", "H2"}, {"H1", "F2"}});
    // C2 has flag id 9, C1 flag id 8.
    for (const Case& c : {Case{0, 0, continental, 9}, Case{0, 1, continental, 8},
                          Case{4, 0, world, 9}, Case{4, 1, world, 8}}) {
        SCOPED_TRACE("cup " + std::to_string(c.cup) + ", p " + std::to_string(c.p));
        UseCup(c.cup);
        GameValues.cupInfos = std::vector<CupInfo>(5);
        CupInfo& cup = GameValues.cupInfos[static_cast<size_t>(c.cup)];
        cup = FinishedGroups(c.cup == 4 ? 8 : 4, c.p);
        Tournament::PrepareKnockoutRound();
        // next refers to the list inside the cup, so the check after the second draw sees the new
        // teams.
        const auto& next = c.cup == 4 ? cup.quarterFinalTeams : cup.semiFinalTeams;
        ASSERT_EQ(next.size(), c.pairings.size());
        for (size_t k = 0; k < next.size(); ++k) {
            if (static_cast<int>(k) == c.p) {
                EXPECT_TRUE(next[k].teamName.empty()) << "the player's match is played, not drawn";
            } else {
                ExpectOneOf(next[k], c.pairings[k].first, c.pairings[k].second);
            }
        }
        EXPECT_EQ(cup.opponentFlagId, c.opponent);
        // The bracket shows the same pairings, the player marked in its own.
        const auto bracket = Tournament::Bracket();
        ASSERT_EQ(bracket.size(), 1u);
        ASSERT_EQ(bracket[0].size(), c.pairings.size());
        for (size_t k = 0; k < bracket[0].size(); ++k) {
            EXPECT_EQ(bracket[0][k].first.teamName, c.pairings[k].first);
            EXPECT_EQ(bracket[0][k].second.teamName, c.pairings[k].second);
            // playerSide is 0 for the first team of a pairing, 1 for the second and -1 where the
            // player is absent. As A1 comes first in slot 0 and A2 second in slot 1, slot and side
            // are both p here.
            EXPECT_EQ(bracket[0][k].playerSide, static_cast<int>(k) == c.p ? c.p : -1);
        }
        // Reopening the fixture draws the others again, never the player's slot.
        Tournament::PrepareKnockoutRound();
        EXPECT_TRUE(next[static_cast<size_t>(c.p)].teamName.empty());
    }
}

TEST_F(CupRulesTest, AWorldCupPlayerThroughTheRoundOf16MeetsTheWinnerOfTheNextRowOfItsHalf) {
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        UseCup(4);
        GameValues.cupInfos = std::vector<CupInfo>(5);
        CupInfo& cup = GameValues.cupInfos[4];
        cup = FinishedGroups(8, p);
        Tournament::PrepareKnockoutRound();
        // The player wins the round of 16, as the score keeper enters it.
        cup.quarterFinalTeams[static_cast<size_t>(p)] =
            cup.groupInfos[0].teamInfos[static_cast<size_t>(p)];
        // matchId is 3 once the group rounds are over and the round of 16 is due, so 4 selects the
        // quarter-finals.
        cup.matchId = 4;
        Tournament::PrepareKnockoutRound();
        // Slot p meets slot p + 2: A1's slot 0 plays slot 2, B1 or D2, and A2's slot 1 plays slot
        // 3, D1 or B2. The winner goes to semi-final slot p, left empty here for the player.
        const TeamInfo& opponent = cup.quarterFinalTeams[static_cast<size_t>(p) + 2];
        p == 0 ? ExpectOneOf(opponent, "B1", "D2") : ExpectOneOf(opponent, "D1", "B2");
        EXPECT_EQ(cup.opponentFlagId, opponent.teamId);
        ASSERT_EQ(cup.semiFinalTeams.size(), 4u);
        for (size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(cup.semiFinalTeams[s].teamName.empty(), static_cast<int>(s) == p) << s;
        }
        const auto bracket = Tournament::Bracket();
        ASSERT_EQ(bracket.size(), 2u);
        // The lower slot comes first, so the player is on side 0 even as A2, unlike in the round
        // before.
        EXPECT_EQ(bracket[1][static_cast<size_t>(p)].playerSide, 0);
        EXPECT_EQ(bracket[1][static_cast<size_t>(p)].second.teamName, opponent.teamName);
    }
}

TEST_F(CupRulesTest, ADrawnKnockoutMatchSendsTheFirstTeamThroughOnlyWhenItScoresMore) {
    struct Case {
        int g1, g2;
        const char* winner;
        int margin;
    };
    const TeamInfo first = Team("First", 1);
    TeamInfo second = Team("Second", 2);
    second.goalDifference = 6;  // a group-stage figure, replaced by the margin
    // A level score sends the second team through, as 3 : 3 and 0 : 0 show. The margin is the
    // distance without sign and overwrites the old difference: 1 : 6 gives 5, not 6 + 5.
    for (const Case& c : {Case{3, 3, "Second", 0}, Case{5, 2, "First", 3}, Case{1, 6, "Second", 5},
                          Case{0, 0, "Second", 0}}) {
        SCOPED_TRACE(std::to_string(c.g1) + " : " + std::to_string(c.g2));
        const uint32_t seed = testing::SeedForScore(c.g1, c.g2);
        ASSERT_NE(seed, 0u);
        // The seed fixes the draws that follow it, so nothing may draw between here and
        // TeamSelection. A seed of 0 is taken above as no seed found.
        engine::Random::InitState(seed);
        const TeamInfo winner = Tournament::TeamSelection(first, second);
        EXPECT_EQ(winner.teamName, c.winner);
        EXPECT_EQ(winner.goalDifference, c.margin);
    }
}

TEST_F(CupRulesTest, TheLaterRoundsMeetInBlocksUntilTheTwoFinalists) {
    UseCup(0);
    GameValues.cupInfos = std::vector<CupInfo>(5);
    CupInfo& cup = GameValues.cupInfos[0];
    cup = FinishedGroups(4, 1);
    Tournament::PrepareKnockoutRound();
    cup.semiFinalTeams[1] = cup.groupInfos[0].teamInfos[1];
    cup.matchId = 4;
    Tournament::PrepareKnockoutRound();
    // The player's slot 1 meets slot 3, and slots 0 and 2 make the other semi-final. Its winner
    // takes finalTeams[0], while finalTeams[1] waits for the player.
    EXPECT_EQ(cup.opponentFlagId, cup.semiFinalTeams[3].teamId);
    ASSERT_EQ(cup.finalTeams.size(), 2u);
    EXPECT_TRUE(cup.finalTeams[1].teamName.empty());
    ExpectOneOf(cup.finalTeams[0], cup.semiFinalTeams[0].teamName, cup.semiFinalTeams[2].teamName);
    cup.finalTeams[1] = cup.semiFinalTeams[1];
    cup.matchId = 5;
    Tournament::PrepareKnockoutRound();
    EXPECT_EQ(cup.opponentFlagId, cup.finalTeams[0].teamId);
    const auto bracket = Tournament::Bracket();
    ASSERT_EQ(bracket.size(), 3u);
    EXPECT_EQ(bracket[2][0].playerSide, 1);
}

struct WonCase {
    int cup;
    int opens;  // -1: none
};

TEST_F(CupRulesTest, AWonFinalCountsOnceAddsExperienceAndOpensTheNextCupInOneStore) {
    for (const WonCase& c : {WonCase{0, 1}, WonCase{3, 4}, WonCase{4, -1}}) {
        SCOPED_TRACE(c.cup);
        // GameValues outlives each case, so the counted mark and the profile are set back;
        // otherwise the next cup's win could pass for one already counted.
        GameValues.cupWinCounted = false;
        GameValues.playerProfile = PlayerProfile{};
        // Starting at 5 shows that 10 is added, and once: 15 after both calls, where a second
        // count would give 25.
        GameValues.playerProfile.xp = 5;
        Tournament::LoadCups();
        // With all cups locked but the one played, a further open lock can only come from CupWon.
        // For cup 0 that leaves 0 and 1 open and 2 to 4 locked; -1 matches no index, so after cup
        // 4 nothing else opens.
        for (CupInfo& cup : GameValues.cupInfos) cup.locked = true;
        GameValues.cupInfos[static_cast<size_t>(c.cup)].locked = false;
        UseCup(c.cup);
        Tournament::CupWon();
        Tournament::CupWon();  // the panel shown again
        const PlayerProfile& profile = GameValues.playerProfile;
        EXPECT_EQ(profile.numberOfCupWins[static_cast<size_t>(c.cup)], 1);
        EXPECT_EQ(profile.xp, 15);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(GameValues.cupInfos[static_cast<size_t>(i)].locked,
                      i != c.cup && i != c.opens)
                << i;
        }
        EXPECT_EQ(PlayerPrefs::GetString("profile"), engine::JsonUtility::ToJson(profile));
        EXPECT_EQ(PlayerPrefs::GetString("leagueData"),
                  JsonHelper::ToJson(GameValues.cupInfos, true));
    }
}

TEST_F(CupRulesTest, AWonFinalTheStoreRefusesCountsNothingYetAndCountsWhenShownAgain) {
    Tournament::LoadCups();
    UseCup(0);
    // The path is taken while the store is open, since the same file is reopened twice, first
    // read-only so that writes are refused.
    const std::string path = PlayerPrefs::Path();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path, PlayerPrefs::Access::ReadOnly));
    Tournament::CupWon();
    EXPECT_EQ(GameValues.playerProfile.numberOfCupWins[0], 0);
    EXPECT_EQ(GameValues.playerProfile.xp, 0);
    EXPECT_TRUE(GameValues.cupInfos[1].locked) << "memory follows the store";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("profile"));
    EXPECT_FALSE(PlayerPrefs::HasKey("leagueData"));
    // The refused attempt must not leave the win marked as counted, or this call would do nothing.
    Tournament::CupWon();
    EXPECT_EQ(GameValues.playerProfile.numberOfCupWins[0], 1);
    EXPECT_FALSE(GameValues.cupInfos[1].locked);
}

}  // namespace
}  // namespace game
