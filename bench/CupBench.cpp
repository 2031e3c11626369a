#include <benchmark/benchmark.h>

#include "TempStore.h"
#include "engine/core/Random.h"
#include "game/state/GameContext.h"
#include "game/state/GameValues.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"

namespace {

using game::GameValues;
namespace Tournament = game::Tournament;

// A world cup run just picked, with the world cup's 32 teams drawn from every folder's flags;
// null (the benchmark skipped) without a store or a run.
game::CupInfo* StartWorldCup(benchmark::State& state, const bench::TempStore& store) {
    if (!store.ok()) {
        state.SkipWithError("cannot open a store");
        return nullptr;
    }
    game::GameContext::Reset();
    engine::Random::InitState(1);
    GameValues.leagueId = Tournament::kCupCount - 1;
    GameValues.leagueName = GameValues.cupNames[static_cast<size_t>(GameValues.leagueId)];
    game::FlagList::LoadFlags(GameValues.leagueName);
    Tournament::LoadCups();
    if (!Tournament::CreateRun(0)) {
        state.SkipWithError("no world cup run");
        return nullptr;
    }
    return &GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)];
}

// One world-cup group round as the match end plays it: the other 15 matches of the 8 groups
// drawn, the round counted on and all five cups stored. Arg: the round (2 also sorts the groups).
void BM_WorldCupGroupRoundAndStore(benchmark::State& state) {
    bench::TempStore store;
    game::CupInfo* run = StartWorldCup(state, store);
    if (run == nullptr) return;
    game::CupInfo& cup = *run;
    const int round = static_cast<int>(state.range(0));
    for (auto _ : state) {
        cup.matchId = round;
        Tournament::MatchEnd();
    }
}
BENCHMARK(BM_WorldCupGroupRoundAndStore)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The round of 16 as the fixture prepares it: the quarter-final array made anew, the seven other
// pairings drawn, the player's opponent set, then all five cups stored.
void BM_WorldCupRoundOf16AndStore(benchmark::State& state) {
    bench::TempStore store;
    game::CupInfo* run = StartWorldCup(state, store);
    if (run == nullptr) return;
    game::CupInfo& cup = *run;
    // The player tops group A, so it plays on whatever the draws gave the others.
    cup.groupInfos[0].teamInfos[0].points = 9;
    for (int m = 0; m < 3; ++m) Tournament::MatchEnd();
    for (auto _ : state) {
        Tournament::PrepareKnockoutRound();
        Tournament::StoreCups();
    }
}
BENCHMARK(BM_WorldCupRoundOf16AndStore)->Unit(benchmark::kMillisecond);

}  // namespace
