#pragma once

#include <string>
#include <vector>

#include "game/state/CupInfo.h"
#include "game/state/GroupInfo.h"
#include "game/state/TeamInfo.h"

// The rules of the cups, on GameValues.cupInfos[GameValues.leagueId]: stored cups, run creation,
// the group stage, the knockout draws and the won cup. No panels and no scene objects here, so
// every rule can be played without a scene. Every draw goes through engine::Random.
namespace game::Tournament {

constexpr int kCupCount = 5;
constexpr int kTeamsPerGroup = 4;
// Drawn scores are whole numbers from 0 to 7.
constexpr int kDrawnGoalsLimit = 8;

bool IsWorldCup();  // GameValues.leagueName == "World Cup"
// 4/16 for a continental cup, 8/32 for the world cup (the current cup).
int GroupCount();
int TeamCount();
// The same for the cup with this index (4 is the world cup).
int GroupCountOf(int cupIndex);
// matchId of the final: 5, or 6 in the world cup.
int FinalMatchId();
// The name of round matchId ("1st Match" .. "Final"); empty past the last round.
const std::string& RoundName(int matchId);

// The current cup's record, or null (logged) when leagueId has none.
CupInfo* CurrentCup();

// Cup menu start: GameValues.cupInfos from "leagueData" (damaged parts repaired, logged) or five
// fresh records (only the African Cup open; nothing stored). Returns true when it was stored.
bool LoadCups();
// All five, pretty-printed, one write. False (logged) when not stored; an array that is not the
// five cups (a practice group) is never written over the player's cups.
bool StoreCups();
// A new record for cup i: its name, no run, locked unless it is the first.
CupInfo FreshCup(int cupIndex);

// Picking a team (TeamSelect): a new run of the current cup with flagSprites[teamIndex] as the
// player's team, the others drawn with engine::Random; stored at once. False (logged) when the
// flag list is too short for the cup or the index is not in it.
bool CreateRun(int teamIndex);

// Sorted copy: points, then goal difference, both descending; ties keep their order.
std::vector<TeamInfo> Standings(const GroupInfo& group);
// Draws the other group matches of round matchId (0..2); after the third the groups are sorted.
void GenerateMatchData();
// The match-end step (LeagueMatchEnd): other group results drawn while matchId <= 2, matchId + 1,
// stored.
void MatchEnd();

// Knockout: prepares the round at matchId (FixtureFunction: the next array created, every other
// pairing drawn) and sets cup.opponentFlagId to the player's opponent of that round.
void PrepareKnockoutRound();
// One drawn knockout match (TeamSelection): goals g1, g2 from 0 to 7; the first team wins only
// when g1 > g2 (a draw sends the second through), with the margin as its goal difference.
TeamInfo TeamSelection(const TeamInfo& teamInfo1, const TeamInfo& teamInfo2);

// One pairing of a knockout round for display: the two teams and which one is the player (-1:
// none).
struct Pairing {
    TeamInfo first, second;
    int playerSide = -1;
};
// column 0 = first knockout round (8 pairings world cup, 4 continental, in bracket order:
// half "Top" = even next-slot, "Bottom" = odd), then the later columns up to the round at matchId.
std::vector<std::vector<Pairing>> Bracket();

// The player's opponent for the next match (group: team matchId + 1 of group 0; knockout: by the
// pairing rules); sets cup.opponentFlagId and returns it (-1, logged, when there is none).
int SetOpponent();
// The player's team among the first two of group A.
bool IsPassGroupState();
// Position of the player's team in group A, -1 when absent.
int GetMyTeamIndex();
// Blank record in the current cup's place, stored.
void LeagueReset();
// The won final: numberOfCupWins[leagueId] + 1, xp + 10, the next cup unlocked, "profile" and
// "leagueData" stored together. Counted once per won final (a cup match scene counts at most one).
void CupWon();

}  // namespace game::Tournament
