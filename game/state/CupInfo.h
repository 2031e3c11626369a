#pragma once

#include <string>
#include <vector>

#include "engine/storage/JsonUtility.h"

#include "game/state/GroupInfo.h"
#include "game/state/TeamInfo.h"

namespace game {

// One cup and the player's run through it; all five are stored together under "leagueData".
struct CupInfo {
    std::string cupName;
    std::string myTeam;
    std::vector<GroupInfo> groupInfos;
    std::vector<TeamInfo> quarterFinalTeams;
    std::vector<TeamInfo> semiFinalTeams;
    std::vector<TeamInfo> finalTeams;
    int matchId = 0;
    int playerFlagId = 0;
    int opponentFlagId = 0;
    bool locked = false;
};

NEON_JSON_RECORD(CupInfo, cupName, myTeam, groupInfos, quarterFinalTeams, semiFinalTeams,
                 finalTeams, matchId, playerFlagId, opponentFlagId, locked);

}  // namespace game
