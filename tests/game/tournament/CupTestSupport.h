#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "game/match/ScoreClockTestSupport.h"
#include "game/state/GameValues.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"

namespace game::testing {

// The cup's real flag list, as the team choice panel loads it, with `cup` the current cup.
inline void UseCup(int cup) {
    GameValues.leagueId = cup;
    GameValues.leagueName = GameValues.cupNames[static_cast<size_t>(cup)];
    FlagList::LoadFlags(GameValues.leagueName);
}

inline std::string FlagName(int id) {
    return GameValues.flagSprites[static_cast<size_t>(id)]->name();
}

// A cup whose group stage is over, in its final order: group g's team k is named
// "<letter><k + 1>" ("A1" won group A) and has flag id 4g + k. The player is A1 (p = 0) or A2.
inline CupInfo FinishedGroups(int groups, int p) {
    CupInfo cup;
    for (int g = 0; g < groups; ++g) {
        GroupInfo group;
        group.groupName = std::string("Group ") + static_cast<char>('A' + g);
        for (int k = 0; k < 4; ++k) {
            group.teamInfos.push_back(Team(
                std::string(1, static_cast<char>('A' + g)) + std::to_string(k + 1), 4 * g + k));
        }
        cup.groupInfos.push_back(group);
    }
    cup.myTeam = p == 0 ? "A1" : "A2";
    cup.playerFlagId = p;
    cup.matchId = 3;
    return cup;
}

// The first seed whose first two draws of 0..7 are g1 and g2: a drawn match with that score.
inline uint32_t SeedForScore(int g1, int g2) {
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        engine::Random::InitState(seed);
        const int a = engine::Random::Range(0, Tournament::kDrawnGoalsLimit);
        const int b = engine::Random::Range(0, Tournament::kDrawnGoalsLimit);
        if (a == g1 && b == g2) return seed;
    }
    return 0;
}

}  // namespace game::testing
