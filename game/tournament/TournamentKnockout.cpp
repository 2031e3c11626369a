/*
 * Draws and reports the knockout stage of a cup. Each knockout round reads one array of teams and
 * writes winners into the next: groups, then quarter-finalists (world cup only), semi-finalists
 * and finalists. PrepareKnockoutRound fills the array for the round after the current matchId and
 * leaves the player's own slot blank, because that match is played. Drawing, opponent lookup and
 * Bracket must agree on one slot rule: pairing k sends its winner to slot k, and slots q and q + 2
 * of a block of four meet next.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"
#include "game/tournament/TournamentDetail.h"

namespace game::Tournament {
namespace {

// Rows of pairings of the first knockout round: 4 in the world cup (round of 16), 2 otherwise.
int FirstRoundRows(bool worldCup) {
    return worldCup ? 4 : 2;
}

// FirstRoundPair indexes groups and teams without checks, so both of its callers run this first.
// Sizes must match exactly: a surplus group or team fails as a missing one does.
bool GroupsComplete(const CupInfo& cup, int groups) {
    if (static_cast<int>(cup.groupInfos.size()) != groups) return false;
    for (const GroupInfo& group : cup.groupInfos) {
        if (group.teamInfos.size() != static_cast<size_t>(kTeamsPerGroup)) return false;
    }
    return true;
}

// The two teams of first-round pairing (i, j): the winner of group base against the runner-up of
// group base + 2 (j = 0), or the winner of base + 2 against the runner-up of base (j = 1).
std::pair<TeamInfo, TeamInfo> FirstRoundPair(const std::vector<GroupInfo>& groups, int i, int j) {
    // Steps over the groups already used as the far side: i = 0, 1, 2, 3 gives base 0, 1, 4, 5, so
    // the groups meet as 0-2, 1-3, 4-6 and 5-7. With two rows only groups 0 to 3 are touched.
    const size_t base = static_cast<size_t>(i + 2 * (i / 2));
    const GroupInfo& own = groups[base];
    const GroupInfo& across = groups[base + 2];
    return j == 0 ? std::make_pair(own.teamInfos[0], across.teamInfos[1])
                  : std::make_pair(across.teamInfos[0], own.teamInfos[1]);
}

// playerSide is 0 or 1 for the side the player's team is on, and -1 when it is on neither.
Pairing MakePairing(const CupInfo& cup, const TeamInfo& first, const TeamInfo& second) {
    Pairing pairing{first, second, -1};
    // Without this guard an unset myTeam would match a slot whose team has no name yet, and the
    // pairing would be marked as the player's.
    if (!cup.myTeam.empty()) {
        if (first.teamName == cup.myTeam) pairing.playerSide = 0;
        if (second.teamName == cup.myTeam) pairing.playerSide = 1;
    }
    return pairing;
}

}  // namespace

namespace detail {

// Takes the stored order of group A as the ranking and sorts nothing itself, so the answer means a
// qualifying place only once that order is final. The result also picks the player's column j in
// the draw.
int PlayerPosition(const CupInfo& cup) {
    if (cup.groupInfos.empty()) return -1;
    const auto& teams = cup.groupInfos[0].teamInfos;
    for (size_t i = 0; i < teams.size() && i < 2; ++i) {
        if (teams[i].teamName == cup.myTeam) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<TeamInfo>* RoundTeams(const CupInfo& cup, int m, bool worldCup) {
    // The world cup has one more round, which moves the later ones up by one: semi-finalists are m
    // = 5 and finalists m = 6, against 4 and 5 in the other cups.
    const int e = worldCup ? 1 : 0;
    if (worldCup && m == 4) return &cup.quarterFinalTeams;
    if (m == 4 + e) return &cup.semiFinalTeams;
    if (m == 5 + e) return &cup.finalTeams;
    return nullptr;
}

int KnockoutOpponent(const CupInfo& cup, int m) {
    const bool worldCup = IsWorldCup();
    if (m == 3) {
        const int p = PlayerPosition(cup);
        // Both group C entries must exist before 1 - p is used as an index; p is 0 or 1 here.
        if (p < 0 || cup.groupInfos.size() < 3 || cup.groupInfos[2].teamInfos.size() < 2) return -1;
        // A1 meets C2, A2 meets C1.
        return cup.groupInfos[2].teamInfos[static_cast<size_t>(1 - p)].teamId;
    }
    const std::vector<TeamInfo>* round = RoundTeams(cup, m, worldCup);
    if (round == nullptr) return -1;
    // The round is recognised by the address of its array, so RoundTeams has to return pointers to
    // the cup's own members and not to copies.
    const bool final = round == &cup.finalTeams;
    // The exact length keeps the index computed below inside the array. In a full array of eight,
    // q = 5 gives 7 and q = 6 gives 4.
    if (round->size() !=
        (final ? kFinalists : (round == &cup.semiFinalTeams ? kSemiFinalists : kQuarterFinalists)))
        return -1;
    for (size_t q = 0; q < round->size(); ++q) {
        if ((*round)[q].teamName != cup.myTeam) continue;
        // Slots q and q + 2 meet in a block of four; the two finalists meet each other.
        const size_t other = final ? 1 - q : (q % 4 < 2 ? q + 2 : q - 2);
        const TeamInfo& opponent = (*round)[other];
        // An opponent slot that is still blank has no name, and its teamId must not be taken for a
        // real team.
        return opponent.teamName.empty() ? -1 : opponent.teamId;
    }
    return -1;
}

}  // namespace detail

// Decides a match by two random goal counts. A tie goes to teamInfo2 with a goal difference of 0;
// 3 against 1 returns teamInfo1 with 2. Only the returned copy gets the new goalDifference. The
// draws are separate statements, so their order is fixed.
TeamInfo TeamSelection(const TeamInfo& teamInfo1, const TeamInfo& teamInfo2) {
    const int g1 = engine::Random::Range(0, kDrawnGoalsLimit);
    const int g2 = engine::Random::Range(0, kDrawnGoalsLimit);
    TeamInfo winner = g1 > g2 ? teamInfo1 : teamInfo2;
    winner.goalDifference = g1 > g2 ? g1 - g2 : g2 - g1;
    return winner;
}

// Each call in a drawing round clears and redraws the next array, including whatever was put in
// the player's slot, so it belongs at the start of a round. Both error returns also skip
// SetOpponent.
void PrepareKnockoutRound() {
    CupInfo* cup = CurrentCup();
    if (cup == nullptr) return;
    const bool worldCup = IsWorldCup();
    const int e = worldCup ? 1 : 0;
    const int m = cup->matchId;
    // The final has no round after it, so nothing is drawn for m = 5, or m = 6 in the world cup.
    // Group matches skip the draw too and go straight to SetOpponent.
    if (m >= 3 && m < 5 + e) {
        const int p = detail::PlayerPosition(*cup);
        if (p < 0) {
            engine::Log::Error("cups: \"", cup->myTeam,
                               "\" is not among the first two of group A; no round drawn");
            return;
        }
        // This is null for m = 3, where the teams come from the groups instead. Otherwise it is a
        // different array from next, so the assign below cannot disturb the source.
        const std::vector<TeamInfo>* from = detail::RoundTeams(*cup, m, worldCup);
        const bool sourceReady =
            m == 3 ? GroupsComplete(*cup, GroupCount())
                   : from != nullptr && from->size() == (from == &cup->quarterFinalTeams
                                                             ? detail::kQuarterFinalists
                                                             : detail::kSemiFinalists);
        if (!sourceReady) {
            engine::Log::Error("cups: the teams of round ", m, " are incomplete; no round drawn");
            return;
        }
        std::vector<TeamInfo>* next = nullptr;
        int rows = 1;
        if (m == 3 && worldCup) {
            next = &cup->quarterFinalTeams;
            next->assign(detail::kQuarterFinalists, TeamInfo{});
            rows = FirstRoundRows(true);
        } else if (m == 3 + e) {
            // Reached from the groups when m = 3 in a smaller cup, and from the quarter-finals
            // when m = 4 in the world cup. Both produce four winners from two rows.
            next = &cup->semiFinalTeams;
            next->assign(detail::kSemiFinalists, TeamInfo{});
            rows = m == 3 ? FirstRoundRows(false) : 2;
        } else {
            next = &cup->finalTeams;
            next->assign(detail::kFinalists, TeamInfo{});
        }
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < 2; ++j) {
                // The player's pairing is in row 0 at column p in every round: group A's winner
                // plays in (0, 0), its runner-up in (0, 1), and slot p leads to column p again.
                if (i == 0 && j == p) continue;  // the player's own match is played, not drawn
                std::pair<TeamInfo, TeamInfo> teams;
                if (m == 3) {
                    teams = FirstRoundPair(cup->groupInfos, i, j);
                } else {
                    // Quarter-final rows start at 0 and 4, giving pairs 0-2, 1-3, 4-6 and 5-7. The
                    // semi-finals have a single row with pairs 0-2 and 1-3.
                    const size_t first = static_cast<size_t>(m == 4 + e ? j : 4 * i + j);
                    teams = {(*from)[first], (*from)[first + 2]};
                }
                (*next)[static_cast<size_t>(j + 2 * i)] = TeamSelection(teams.first, teams.second);
            }
        }
    }
    SetOpponent();
}

// Returns one column per round, first round leftmost, and stops early at the first array that is
// not complete. The result is empty without a cup or with incomplete groups.
std::vector<std::vector<Pairing>> Bracket() {
    std::vector<std::vector<Pairing>> columns;
    const CupInfo* cup = CurrentCup();
    if (cup == nullptr) return columns;
    const bool worldCup = IsWorldCup();
    if (!GroupsComplete(*cup, GroupCount())) return columns;
    // Before the groups are final the bracket shows how they stand.
    std::vector<GroupInfo> groups = cup->groupInfos;
    if (cup->matchId < 3) {
        for (GroupInfo& group : groups) group.teamInfos = Standings(group);
    }
    // The rounds up to the one being played: later draws stay hidden until the player gets there.
    const size_t shown = static_cast<size_t>(cup->matchId < 3 ? 1 : cup->matchId - 2);
    std::vector<Pairing> first;
    for (int k = 0; k < 2 * FirstRoundRows(worldCup); ++k) {
        const auto teams = FirstRoundPair(groups, k / 2, k % 2);
        first.push_back(MakePairing(*cup, teams.first, teams.second));
    }
    columns.push_back(std::move(first));
    if (worldCup) {
        if (columns.size() >= shown) return columns;
        if (cup->quarterFinalTeams.size() != detail::kQuarterFinalists) return columns;
        std::vector<Pairing> quarter;
        for (size_t k = 0; k < 4; ++k) {
            // k = 0, 1, 2, 3 gives a = 0, 1, 4, 5, the same pairs and order as the draw, so entry
            // k here feeds semi-final slot k.
            const size_t a = 4 * (k / 2) + k % 2;
            quarter.push_back(
                MakePairing(*cup, cup->quarterFinalTeams[a], cup->quarterFinalTeams[a + 2]));
        }
        columns.push_back(std::move(quarter));
    }
    if (columns.size() >= shown || cup->semiFinalTeams.size() != detail::kSemiFinalists)
        return columns;
    columns.push_back({MakePairing(*cup, cup->semiFinalTeams[0], cup->semiFinalTeams[2]),
                       MakePairing(*cup, cup->semiFinalTeams[1], cup->semiFinalTeams[3])});
    if (columns.size() >= shown || cup->finalTeams.size() != detail::kFinalists) return columns;
    columns.push_back({MakePairing(*cup, cup->finalTeams[0], cup->finalTeams[1])});
    return columns;
}

}  // namespace game::Tournament
