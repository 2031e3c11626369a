#pragma once

#include <vector>

#include "game/state/CupInfo.h"
#include "game/state/TeamInfo.h"

// The knockout pieces the cup rules share between their files.
namespace game::Tournament::detail {

// p: the player's position among the first two of group A, -1 when not there.
int PlayerPosition(const CupInfo& cup);
// The knockout array that round m plays from (m = 3: none, the groups), or null.
const std::vector<TeamInfo>* RoundTeams(const CupInfo& cup, int m, bool worldCup);
// teamId of the player's opponent in knockout round m, -1 when it cannot be told.
int KnockoutOpponent(const CupInfo& cup, int m);
// The length each knockout array has once created: 8 quarter-finalists (world cup only),
// 4 semi-finalists, 2 finalists.
constexpr size_t kQuarterFinalists = 8;
constexpr size_t kSemiFinalists = 4;
constexpr size_t kFinalists = 2;

}  // namespace game::Tournament::detail
