/*
 * A named group of teams, stored as JSON with its team records nested inside.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/storage/JsonUtility.h"

#include "game/state/TeamInfo.h"

namespace game {

struct GroupInfo {
    std::string groupName;
    std::vector<TeamInfo> teamInfos;
};

NEON_JSON_RECORD(GroupInfo, groupName, teamInfos);

}  // namespace game
