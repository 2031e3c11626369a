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

// Every generated image, drawn from scratch (what a first load of each would cost).
void BM_GenerateAllArt(benchmark::State& state) {
    const std::vector<std::string> paths = ImagePaths();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::Clear();
        game::ArtLibrary::RegisterAll();
        state.ResumeTiming();
        for (const std::string& p : paths)
            benchmark::DoNotOptimize(engine::Resources::Load<engine::Sprite>(p));
    }
    engine::Resources::Clear();
}
BENCHMARK(BM_GenerateAllArt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

// What a match start draws: one environment's three layers, two paddles, a puck, bars and effects.
void BM_GenerateOneMatch(benchmark::State& state) {
    const std::vector<std::string> paths = {
        "Background/bg-3",   "Background/fg-3",   "BGAnimTopLayer/topLayer-3",
        "Paddles/player-2",  "Paddles/ai-2",      "Pucks/puck-7",
        "Bars/bar",          "Bars/glow",         "Bars/glowMore",
        "Effects/spark",     "Effects/rippleRed", "Effects/rippleBlue",
        "Powerups/powerup-1"};
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::Clear();
        game::ArtLibrary::RegisterAll();
        state.ResumeTiming();
        for (const std::string& p : paths)
            benchmark::DoNotOptimize(engine::Resources::Load<engine::Sprite>(p));
    }
    engine::Resources::Clear();
}
BENCHMARK(BM_GenerateOneMatch)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

// Every generated sound clip (music loop, effects, the 29 puck hits).
void BM_GenerateAllSound(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const std::string& slot : game::SoundLibrary::SlotNames())
        paths.push_back("Audio/" + slot);
    for (int n = 0; n < ArtMetrics::kPuckHitClips; ++n)
        paths.push_back(game::SoundLibrary::PuckHitPath(n));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::Clear();
        game::SoundLibrary::RegisterAll();
        state.ResumeTiming();
        for (const std::string& p : paths)
            benchmark::DoNotOptimize(engine::Resources::Load<engine::AudioClip>(p));
    }
    engine::Resources::Clear();
}
BENCHMARK(BM_GenerateAllSound)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

}  // namespace
