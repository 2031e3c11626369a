#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/art/ArtLibrary.h"
#include "game/art/ArtMetrics.h"
#include "game/art/SoundLibrary.h"

namespace {

using game::ArtMetrics;

std::vector<std::string> ImagePaths() {
    std::vector<std::string> paths;
    auto family = [&](const std::string& prefix, int count) {
        for (int n = 0; n < count; ++n) paths.push_back(prefix + std::to_string(n));
    };
    family("Paddles/player-", ArtMetrics::kPaddleSkins);
    family("Paddles/ai-", ArtMetrics::kPaddleSkins);
    family("Pucks/puck-", ArtMetrics::kPuckSkins);
    family("Background/bg-", ArtMetrics::kEnvironments);
    family("Background/fg-", ArtMetrics::kEnvironments);
    family("BGAnimTopLayer/topLayer-", ArtMetrics::kEnvironments);
    family("Powerups/powerup-", ArtMetrics::kPowerUpKinds);
    for (const char* p :
         {"Bars/bar", "Bars/glow", "Bars/glowMore", "Effects/spark", "Effects/rippleRed",
          "Effects/rippleBlue", "Effects/goalBurst", "Effects/star", "Effects/confetti"}) {
        paths.emplace_back(p);
    }
    return paths;
}

// Loads every path from a registry emptied and refilled outside the timing: what a first load
// of each costs, generation included.
template <class Asset>
void LoadFromScratch(benchmark::State& state, const std::vector<std::string>& paths,
                     void (*registerAll)()) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::Clear();
        registerAll();
        state.ResumeTiming();
        for (const std::string& p : paths)
            benchmark::DoNotOptimize(engine::Resources::Load<Asset>(p));
    }
    engine::Resources::Clear();
}

// Generation is slow and one-off: a few single runs, judged by their best.
void OneShot(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ComputeStatistics("min", [](const std::vector<double>& v) {
            return *std::min_element(v.begin(), v.end());
        });
}

// Every generated image.
void BM_GenerateAllArt(benchmark::State& state) {
    LoadFromScratch<engine::Sprite>(state, ImagePaths(), &game::ArtLibrary::RegisterAll);
}
BENCHMARK(BM_GenerateAllArt)->Apply(OneShot);

// What a match start draws: one environment's three layers, two paddles, a puck, bars and effects.
void BM_GenerateOneMatch(benchmark::State& state) {
    const std::vector<std::string> paths = {
        "Background/bg-3",   "Background/fg-3",   "BGAnimTopLayer/topLayer-3",
        "Paddles/player-2",  "Paddles/ai-2",      "Pucks/puck-7",
        "Bars/bar",          "Bars/glow",         "Bars/glowMore",
        "Effects/spark",     "Effects/rippleRed", "Effects/rippleBlue",
        "Powerups/powerup-1"};
    LoadFromScratch<engine::Sprite>(state, paths, &game::ArtLibrary::RegisterAll);
}
BENCHMARK(BM_GenerateOneMatch)->Apply(OneShot);

// Every generated sound clip (music loop, effects, the 29 puck hits).
void BM_GenerateAllSound(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const std::string& slot : game::SoundLibrary::SlotNames())
        paths.push_back("Audio/" + slot);
    for (int n = 0; n < ArtMetrics::kPuckHitClips; ++n)
        paths.push_back(game::SoundLibrary::PuckHitPath(n));
    LoadFromScratch<engine::AudioClip>(state, paths, &game::SoundLibrary::RegisterAll);
}
BENCHMARK(BM_GenerateAllSound)->Apply(OneShot);

}  // namespace
