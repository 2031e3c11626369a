#pragma once

#include <string>

#include "engine/storage/JsonUtility.h"

namespace game {

// One team of a cup. Team identity inside a cup is the index of its flag.
struct TeamInfo {
    std::string teamName;
    int teamId = 0;
    int matchPlayed = 0;
    int matchWon = 0;
    int matchLost = 0;
    int matchDrawn = 0;
    int goalDifference = 0;
    int points = 0;
};

NEON_JSON_RECORD(TeamInfo, teamName, teamId, matchPlayed, matchWon, matchLost, matchDrawn,
                 goalDifference, points);

// One played group match for one team: goalsFor against goalsAgainst (3 points a win, 1 a draw).
// The score keeper enters the player's match with it, the cup rules every drawn one.
inline void ApplyGroupResult(TeamInfo& team, int goalsFor, int goalsAgainst) {
    team.matchPlayed += 1;
    team.goalDifference += goalsFor - goalsAgainst;
    if (goalsFor < goalsAgainst) {
        team.matchLost += 1;
    } else if (goalsFor == goalsAgainst) {
        team.matchDrawn += 1;
        team.points += 1;
    } else {
        team.matchWon += 1;
        team.points += 3;
    }
}

}  // namespace game
