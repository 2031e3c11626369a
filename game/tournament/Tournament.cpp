/*
 * Runs a cup from the draw of its groups through the group rounds, on the record that
 * GameValues.leagueId selects. CreateRun fills the groups from GameValues.flagSprites, so the
 * current cup's flags must be loaded first; SetOpponent then finds the next opponent, and MatchEnd
 * draws the other group results, advances matchId and stores the cups. matchId steers it all: 0 to
 * 2 are group rounds, later values are knockout rounds handled through the detail functions. Sizes
 * follow leagueName while the record follows leagueId, so both must mean the same cup.
 */
#include "game/tournament/Tournament.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "game/state/GameValues.h"
#include "game/tournament/TournamentDetail.h"

namespace game::Tournament {
namespace {

constexpr const char* kWorldCup = "World Cup";

// Team positions of the two pairings of each group round: every team meets the three others once,
// and team 0 (the player in group A) meets teams 1, 2, 3 in that order.
constexpr int kGroupPairings[3][2][2] = {
    {{0, 1}, {2, 3}},
    {{0, 2}, {1, 3}},
    {{0, 3}, {1, 2}},
};

// A missing sprite gives an empty name, so all missing ones together count as a single name in
// CreateRun.
std::string FlagName(size_t index) {
    const auto& sprite = GameValues.flagSprites[index];
    return sprite != nullptr ? sprite->name() : std::string{};
}

}  // namespace

bool IsWorldCup() {
    return GameValues.leagueName == kWorldCup;
}

int GroupCountOf(int cupIndex) {
    return cupIndex == kCupCount - 1 ? 8 : 4;
}

int GroupCount() {
    return IsWorldCup() ? 8 : 4;
}

int TeamCount() {
    return GroupCount() * kTeamsPerGroup;
}

// Two teams of each group go on after rounds 0 to 2: 16 in the world cup need rounds 3, 4, 5 and
// 6, while 8 in a continental cup need 3, 4 and 5.
int FinalMatchId() {
    return IsWorldCup() ? 6 : 5;
}

const std::string& RoundName(int matchId) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (IsWorldCup()) {
        return matchId >= 0 && matchId < static_cast<int>(GameValues.wcMatches.size())
                   ? GameValues.wcMatches[static_cast<size_t>(matchId)]
                   : none;
    }
    return matchId >= 0 && matchId < static_cast<int>(GameValues.matches.size())
               ? GameValues.matches[static_cast<size_t>(matchId)]
               : none;
}

// The pointer leads into the cupInfos vector, so it must not be kept across LoadCups or CupWon,
// which replace that vector.
CupInfo* CurrentCup() {
    const int league = GameValues.leagueId;
    if (league < 0 || league >= static_cast<int>(GameValues.cupInfos.size())) {
        engine::Log::Error("cups: no cup record for league ", league, " (",
                           GameValues.cupInfos.size(), " records)");
        return nullptr;
    }
    return &GameValues.cupInfos[static_cast<size_t>(league)];
}

// The new run is built in a local record and put in place only at the end, so a refused start
// leaves the cup's earlier run untouched.
bool CreateRun(int teamIndex) {
    // StoreCups refuses an array that is not the five cups, so they are loaded before a run is put
    // among them.
    if (GameValues.cupInfos.size() != static_cast<size_t>(kCupCount)) LoadCups();
    const int league = GameValues.leagueId;
    if (league < 0 || league >= kCupCount) {
        engine::Log::Error("cups: no cup ", league, " to start a run in");
        return false;
    }
    const auto& flags = GameValues.flagSprites;
    if (teamIndex < 0 || teamIndex >= static_cast<int>(flags.size())) {
        engine::Log::Error("cups: team ", teamIndex, " is not in the ", flags.size(),
                           " flags of \"", GameValues.leagueName, "\"; no run started");
        return false;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < flags.size(); ++i) names.insert(FlagName(i));
    const int needed = TeamCount();
    if (static_cast<int>(names.size()) < needed) {
        // The free-flag draw needs a free flag for every team; it must not run without end.
        engine::Log::Error("cups: \"", GameValues.leagueName, "\" has ", names.size(),
                           " distinct flags but needs ", needed, "; no run started");
        return false;
    }

    CupInfo cup;
    cup.myTeam = FlagName(static_cast<size_t>(teamIndex));
    cup.playerFlagId = teamIndex;
    // Teams are marked as taken by name, not position, so two flags with the same name cannot both
    // be drawn.
    std::set<std::string> selected{cup.myTeam};
    // Positions whose flag is still free; a draw among them is a draw until a free one comes up.
    std::vector<int> free;
    auto refill = [&] {
        free.clear();
        for (size_t i = 0; i < flags.size(); ++i) {
            if (selected.count(FlagName(i)) == 0) free.push_back(static_cast<int>(i));
        }
    };
    refill();
    const int groups = GroupCount();
    for (int g = 0; g < groups; ++g) {
        GroupInfo group;
        group.groupName = std::string("Group ") + static_cast<char>('A' + g);
        for (int t = 0; t < kTeamsPerGroup; ++t) {
            TeamInfo team;
            if (g == 0 && t == 0) {
                team.teamName = cup.myTeam;
                team.teamId = teamIndex;
            } else {
                // The list is not empty here, since the distinct names were counted above: with
                // exactly 32 for 32 teams, the last draw still has one left. Range's upper bound
                // is exclusive, so the result is a valid position.
                const int drawn = free[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(free.size())))];
                team.teamId = drawn;
                team.teamName = FlagName(static_cast<size_t>(drawn));
                selected.insert(team.teamName);
                refill();
            }
            group.teamInfos.push_back(team);
        }
        cup.groupInfos.push_back(std::move(group));
    }
    // Group A's team 1 is the opponent of round 0, the same choice SetOpponent makes for matchId
    // 0.
    cup.opponentFlagId = cup.groupInfos[0].teamInfos[1].teamId;
    GameValues.cupInfos[static_cast<size_t>(league)] = std::move(cup);
    // CupWon refuses to count while this flag is set, so a new run has to clear it.
    GameValues.cupWinCounted = false;
    engine::Log::Info("cups: a new run of \"", GameValues.leagueName, "\" with \"",
                      GameValues.cupInfos[static_cast<size_t>(league)].myTeam, "\"");
    StoreCups();
    return true;
}

std::vector<TeamInfo> Standings(const GroupInfo& group) {
    std::vector<TeamInfo> teams = group.teamInfos;
    // Stability matters in group A: the player starts at position 0 and so stays ahead of a team
    // level on both points and goal difference.
    std::stable_sort(teams.begin(), teams.end(), [](const TeamInfo& a, const TeamInfo& b) {
        if (a.points != b.points) return a.points > b.points;
        return a.goalDifference > b.goalDifference;
    });
    return teams;
}

// The player's own match is left out, so its result must already be in group A before the third
// round is sorted here.
void GenerateMatchData() {
    CupInfo* cup = CurrentCup();
    if (cup == nullptr) return;
    const int m = cup->matchId;
    if (m < 0 || m > 2) return;
    for (size_t i = 0; i < cup->groupInfos.size(); ++i) {
        auto& teams = cup->groupInfos[i].teamInfos;
        if (teams.size() != static_cast<size_t>(kTeamsPerGroup)) {
            engine::Log::Error("cups: ", cup->groupInfos[i].groupName, " has ", teams.size(),
                               " teams; its round is not drawn");
            continue;
        }
        for (int j = 0; j < 2; ++j) {
            if (i == 0 && j == 0) continue;  // the player's own match
            const int g1 = engine::Random::Range(0, kDrawnGoalsLimit);
            const int g2 = engine::Random::Range(0, kDrawnGoalsLimit);
            // The result is entered once per side with the goals swapped. In round 1 the second
            // pairing is {1, 3}: drawn goals of 5 and 2 go to team 1 as 5, 2 and to team 3 as 2,
            // 5.
            ApplyGroupResult(teams[static_cast<size_t>(kGroupPairings[m][j][0])], g1, g2);
            ApplyGroupResult(teams[static_cast<size_t>(kGroupPairings[m][j][1])], g2, g1);
        }
    }
    // Pairings go by position, so sorting before the last group round would change who meets whom.
    // From here on, position in a group means final place.
    if (m == 2) {
        for (GroupInfo& group : cup->groupInfos) group.teamInfos = Standings(group);
    }
}

// Call it once per match, as each call moves the cup on a round. The draw comes before the
// increment because it reads matchId to choose the pairings.
void MatchEnd() {
    CupInfo* cup = CurrentCup();
    if (cup == nullptr) return;
    if (cup->matchId <= 2) GenerateMatchData();
    cup->matchId += 1;
    StoreCups();
}

// The choice changes the record in memory only and reaches the store with the next StoreCups. When
// no opponent is found, the previous opponentFlagId stays.
int SetOpponent() {
    CupInfo* cup = CurrentCup();
    if (cup == nullptr) return -1;
    const int m = cup->matchId;
    int opponent = -1;
    if (m >= 0 && m <= 2) {
        // The player is team 0 during the group stage and meets team matchId + 1, so round 1 gives
        // team 2.
        if (!cup->groupInfos.empty() &&
            cup->groupInfos[0].teamInfos.size() > static_cast<size_t>(m) + 1) {
            opponent = cup->groupInfos[0].teamInfos[static_cast<size_t>(m) + 1].teamId;
        }
    } else {
        opponent = detail::KnockoutOpponent(*cup, m);
    }
    if (opponent < 0) {
        engine::Log::Error("cups: no opponent for \"", cup->myTeam, "\" in round ", m);
        return -1;
    }
    cup->opponentFlagId = opponent;
    return opponent;
}

int GetMyTeamIndex() {
    const CupInfo* cup = CurrentCup();
    if (cup == nullptr || cup->groupInfos.empty()) return -1;
    const auto& teams = cup->groupInfos[0].teamInfos;
    for (size_t i = 0; i < teams.size(); ++i) {
        if (teams[i].teamName == cup->myTeam) return static_cast<int>(i);
    }
    return -1;
}

// This tells who qualified only after the third round's sort; before it the player stands at
// position 0 and the answer is true.
bool IsPassGroupState() {
    const CupInfo* cup = CurrentCup();
    if (cup == nullptr || cup->groupInfos.empty()) return false;
    const auto& teams = cup->groupInfos[0].teamInfos;
    // With four teams this visits positions 0 and 1. Adding to i instead of subtracting from the
    // unsigned size avoids wrapping round on a group of fewer than two.
    for (size_t i = 0; i + 2 < teams.size(); ++i) {
        if (teams[i].teamName == cup->myTeam) return true;
    }
    return false;
}

}  // namespace game::Tournament
