/*
 * Times single integer writes and reads through PlayerPrefs against a temporary store that lives
 * as long as the benchmark function.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "TempStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using bench::TempStore;

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    TempStore store;
    if (!store.ok()) {
        state.SkipWithError("cannot open a store");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // The value grows each time, so no write repeats the number already stored.
        benchmark::DoNotOptimize(engine::PlayerPrefs::SetInt("earnedCoinAmount", ++value));
    }
}
BENCHMARK(BM_PlayerPrefsSetInt);

void BM_PlayerPrefsGetInt(benchmark::State& state) {
    TempStore store;
    // The key is written first so the loop reads an existing entry.
    if (!store.ok() || !engine::PlayerPrefs::SetInt("earnedCoinAmount", 6000)) {
        state.SkipWithError("cannot open a store");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("earnedCoinAmount"));
    }
}
BENCHMARK(BM_PlayerPrefsGetInt);

}  // namespace
