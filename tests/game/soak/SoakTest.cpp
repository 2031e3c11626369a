#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/devtools/AutoplayBot.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"
#include "support/PuckWatch.h"

namespace game {
namespace {

constexpr int kFramesPerSecond = 120;
constexpr int kSoakSeconds = 40;  // per table, obstacle set and puck: the CI budget
constexpr int kPuckVariants = 15;

// Which of `kinds` plays on a layout with an obstacle set: over the seventeen sets of one
// layout every kind comes round, and neighbouring layouts start from different kinds.
int Cycled(int layout, int variation, int kinds) {
    return (layout + variation) % kinds;
}

bool Ended() {
    const UiManager* ui = UiManager::Instance();
    return ui != nullptr && ui->CanvasRestart && ui->CanvasRestart->activeInHierarchy();
}

// One free-play match on a table with an obstacle set and a puck variant, the AI against the bot.
class SoakMatch {
public:
    SoakMatch(int layout, int variation) {
        GameValues.puckSpriteNum = Cycled(layout, variation, kPuckVariants);
        // The power-up kind joins here, cycled the same way over its seventeen kinds, once the
        // power-ups act on the table: GameValues.PowerUp = Cycled(layout, variation, 17).
        GameValues.PowerUp = GameValues::PowerUps::None;
        harness_.SetFrameSeconds(1.0 / kFramesPerSecond);
        GameValues.gameMode = 0;
        GameValues.isLevelGame = false;
        GameValues.IsMultiplayer = false;
        GameValues.goalDeviation = 0;
        GameValues.mapDataIndex = layout;
        GameValues.envSpriteNum = variation % 6;
        GameValues.SetObstacleVariation(variation);
        harness_.LoadScene(kMatchScene);
        engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>()->quitWhenFinished =
            false;
        loaded_ = harness_.RunUntilTableReady();
        puck_ = engine::GameObject::Find("Puck");
    }

    bool loaded() const { return loaded_ && puck_ != nullptr; }

    // Plays `frames` frames; stops at the first broken rule and says what broke.
    std::string Play(int frames) {
        const support::PuckWatch watch(*puck_);
        for (int frame = 0; frame < frames; ++frame) {
            harness_.Frames(1);
            const std::string broken = watch.Check();
            if (!broken.empty()) return broken + " at frame " + std::to_string(frame);
        }
        return {};
    }

    bool PlayToTheEnd(int maxFrames) { return harness_.RunUntil(Ended, maxFrames); }

    // A picture of a table that went wrong helps more than numbers.
    void Photograph(const std::string& name) {
        engine::RenderSystem::CreateOffscreenTarget(540, 1170);
        engine::RenderSystem::RenderFrame();
        engine::RenderSystem::Screenshot(testing::TempDir() + name + ".png");
        engine::RenderSystem::DetachTarget();
    }

private:
    support::GameHarness harness_;
    engine::GameObject* puck_ = nullptr;
    bool loaded_ = false;
};

class SoakTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }
    void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
};

// Every obstacle set on this table, each with its puck: the puck never stands off the table.
TEST_P(SoakTest, ThePuckStaysOnTheTable) {
    const int layout = GetParam();
    for (int variation = 0; variation < GameValues.maxObstacleCombinations; ++variation) {
        SCOPED_TRACE("layout " + std::to_string(layout) + ", obstacles " +
                     std::to_string(variation) + ", puck " +
                     std::to_string(Cycled(layout, variation, kPuckVariants)));
        SoakMatch match(layout, variation);
        ASSERT_TRUE(match.loaded());
        const std::string broken = match.Play(kSoakSeconds * kFramesPerSecond);
        if (!broken.empty())
            match.Photograph("soak-" + std::to_string(layout) + "-" + std::to_string(variation));
        EXPECT_EQ(broken, "");
    }
}

// Every obstacle set on this table: the match reaches its result within five minutes.
TEST_P(SoakTest, EveryFreePlayMatchEnds) {
    const int layout = GetParam();
    for (int variation = 0; variation < GameValues.maxObstacleCombinations; ++variation) {
        SCOPED_TRACE("layout " + std::to_string(layout) + ", obstacles " +
                     std::to_string(variation) + ", puck " +
                     std::to_string(Cycled(layout, variation, kPuckVariants)));
        SoakMatch match(layout, variation);
        ASSERT_TRUE(match.loaded());
        const bool ended = match.PlayToTheEnd(5 * 60 * kFramesPerSecond);
        if (!ended)
            match.Photograph("stall-" + std::to_string(layout) + "-" + std::to_string(variation));
        EXPECT_TRUE(ended);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SoakTest, ::testing::Range(0, 15));

}  // namespace
}  // namespace game
