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

}  // namespace game
