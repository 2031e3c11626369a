#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "game/art/ArtCache.h"
#include "game/devtools/AutoplayBot.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

namespace {

using game::GameValues;

constexpr double kMatchFrame = 1.0 / 120.0;

// A free-play match on a 1080 x 2340 screen: the octagon with two moving circles, the AI against
// the bot, headless (logic and physics, nothing drawn).
void SetUpMatch(support::GameHarness& harness,
                GameValues::PowerUps powerUp = GameValues::PowerUps::None) {
    harness.SetFrameSeconds(kMatchFrame);
    GameValues.gameMode = 0;
    GameValues.isLevelGame = false;
    GameValues.IsMultiplayer = false;
    GameValues.mapDataIndex = 7;
    GameValues.envSpriteNum = 1;
    GameValues.SetObstacleVariation(5);
    GameValues.PowerUp = powerUp;
    harness.LoadScene(game::kMatchScene);
    engine::GameObject::Create("AutoplayBot")->AddComponent<game::AutoplayBot>()->quitWhenFinished =
        false;
}

bool CountdownStarted() {
    return !GameValues.isGameLoading && GameValues.pause;
}

bool MatchOver() {
    const game::UiManager* ui = game::UiManager::Instance();
    return ui != nullptr && ui->CanvasRestart && ui->CanvasRestart->activeInHierarchy();
}

// One frame of a running match; a match that ends is replaced by a fresh one off the clock.
void BM_MatchFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    support::GameHarness harness;
    auto start = [&] {
        SetUpMatch(harness);
        harness.RunUntilTableReady();
        harness.RunUntil([] { return !GameValues.pause; }, 3000);
    };
    start();
    for (auto _ : state) {
        harness.Frames(1);
        if (MatchOver()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// The bare physics step of the same match's bodies, the yardstick of the frame above.
void BM_MatchBareStep(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    support::GameHarness harness;
    SetUpMatch(harness);
    harness.RunUntilTableReady();
    harness.RunUntil([] { return !GameValues.pause; }, 3000);
    for (auto _ : state) engine::Physics2D::Simulate(static_cast<float>(kMatchFrame));
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_MatchBareStep)->Unit(benchmark::kMicrosecond);

// The busiest power-up: the player's fire attack, started again whenever it ends, so a bolt is
// always about to fly or flying.
void StartFireMatch(support::GameHarness& harness) {
    SetUpMatch(harness, GameValues::PowerUps::DestroyOpponentWithFire);
    harness.RunUntilTableReady();
    harness.RunUntil([] { return !GameValues.pause; }, 3000);
}

void KeepFireBurning() {
    if (game::PowerUpManager::isPowerupStarted) return;
    GameValues.puckHitByLastPlayer = engine::GameObject::Find("PlayerRed");
    game::PowerUp::OnPowerUp().Raise();
}

// One frame of that match; compare with the bare step of its bodies below.
void BM_FireAttackFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    support::GameHarness harness;
    StartFireMatch(harness);
    for (auto _ : state) {
        KeepFireBurning();
        harness.Frames(1);
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_FireAttackFrame)->Unit(benchmark::kMicrosecond);

// One bare physics step of the same bodies: the same match with a bolt in flight, the world
// stepped without the game around it.
void BM_FireAttackBareStep(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    support::GameHarness harness;
    StartFireMatch(harness);
    KeepFireBurning();
    harness.Frames(10);  // the first bolt is on its way
    for (auto _ : state) engine::Physics2D::Simulate(static_cast<float>(kMatchFrame));
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_FireAttackBareStep)->Unit(benchmark::kMicrosecond);
// One frame of a running match with puck variant N, against one bare Box2D step of the same
// bodies in the same scene ("bareStepUs"); "ratio" is the frame over the bare step.
void BM_PuckVariantFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    support::GameHarness harness;
    auto start = [&] {
        GameValues.puckSpriteNum = static_cast<int>(state.range(0));
        SetUpMatch(harness);
        harness.RunUntilTableReady();
        harness.RunUntil([] { return !GameValues.pause; }, 3000);
    };
    start();
    using Clock = std::chrono::steady_clock;
    long frames = 0;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        harness.Frames(1);
        frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
        if (MatchOver()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    constexpr int kBareSteps = 20000;
    const auto t0 = Clock::now();
    for (int i = 0; i < kBareSteps; ++i)
        engine::Physics2D::Simulate(static_cast<float>(kMatchFrame));
    const double bare = std::chrono::duration<double>(Clock::now() - t0).count() / kBareSteps;
    state.counters["bareStepUs"] = bare * 1e6;
    state.counters["ratio"] = frames > 0 ? frameSeconds / static_cast<double>(frames) / bare : 0.0;
    GameValues.puckSpriteNum = 0;
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_PuckVariantFrame)->DenseRange(0, 14)->Unit(benchmark::kMicrosecond);

// From asking for scene 2 until the countdown starts: the build, the art look-ups and the lookup
// grid, which fills over frames within each frame's budget.
// Frames from asking for the match scene until its countdown starts.
int RunToCountdown(support::GameHarness& harness) {
    SetUpMatch(harness);
    int count = 1;
    bool building = false;  // the last match's flags stand until the new arena starts
    while (!(building && CountdownStarted()) && count < 5000) {
        harness.Frames(1);
        building = building || GameValues.isGameLoading;
        ++count;
    }
    return count;
}

void BM_LoadMatchUntilCountdown(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    support::GameHarness harness;
    SetUpMatch(harness);  // the first load also generates the art, once per process
    long frames = 0;
    for (auto _ : state) frames += RunToCountdown(harness);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_LoadMatchUntilCountdown)->Unit(benchmark::kMillisecond);

// The first match of a process: from the play button's tap until the countdown, with every
// picture and sound the match loads made on the way (the registry is emptied before each run).
// Arg 0: no picture cache (every asset generated); 1: an empty cache (generated and stored, a
// first run after an install or an art change); 2: the cache filled by an earlier run.
void BM_LoadFirstMatchUntilCountdown(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    support::GameHarness harness;
    const int mode = static_cast<int>(state.range(0));
    const std::string cache = harness.dataDir() + "/art-cache";
    engine::Application::SetPersistentDataPath(mode == 0 ? std::string() : harness.dataDir());
    if (mode == 2) {
        engine::Resources::Clear();
        RunToCountdown(harness);  // fills the cache
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The cache's files are written behind the frames; an earlier run has ended, so they are
        // all there (and none lands in a cache emptied for the next run).
        game::ArtCache::FinishWrites();
        engine::Resources::Clear();
        if (mode == 1) std::filesystem::remove_all(cache);
        state.ResumeTiming();
        RunToCountdown(harness);
    }
    engine::Resources::Clear();
    engine::Application::SetPersistentDataPath({});
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_LoadFirstMatchUntilCountdown)
    ->ArgName("cache")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
