#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "game/devtools/AutoplayBot.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpManager.h"
#include "game/scenes/SceneRegistry.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

namespace {

using game::GameValues;

constexpr double kMatchFrame = 1.0 / 120.0;

// The busiest power-up: the player's fire attack, started again whenever it ends, so a bolt is
// always about to fly or flying. The octagon with two moving circles, the AI against the bot.
void StartFireMatch(support::GameHarness& harness) {
    harness.SetFrameSeconds(kMatchFrame);
    GameValues.gameMode = 0;
    GameValues.isLevelGame = false;
    GameValues.IsMultiplayer = false;
    GameValues.mapDataIndex = 7;
    GameValues.envSpriteNum = 1;
    GameValues.SetObstacleVariation(5);
    GameValues.PowerUp = GameValues::PowerUps::DestroyOpponentWithFire;
    harness.LoadScene(game::kMatchScene);
    engine::GameObject::Create("AutoplayBot")->AddComponent<game::AutoplayBot>()->quitWhenFinished =
        false;
    harness.RunUntilTableReady();
    harness.RunUntil([] { return !GameValues.pause; }, 3000);
}

void KeepFireBurning() {
    if (game::PowerUpManager::isPowerupStarted) return;
    GameValues.puckHitByLastPlayer = engine::GameObject::Find("PlayerRed");
    game::PowerUp::OnPowerUp().Raise();
}

// One frame of the match with the fire attack running.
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

// One bare physics step of the same bodies: the same match, a bolt in flight, the world stepped
// without the game around it.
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

}  // namespace
