#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapGenerator.h"
#include "game/devtools/AutoplayBot.h"
#include "game/match/PuckScript.h"
#include "game/match/ScoreScript.h"
#include "game/scenes/SceneRegistry.h"
#include "game/screens/UiManager.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

namespace game {
namespace {

constexpr int kFramesPerSecond = 120;
constexpr int kSoakSeconds = 40;  // per table, obstacle set and puck: the CI budget
constexpr int kPuckVariants = 15;
constexpr float kSlack = 0.05f;  // the grid snaps the puck to pixel centres

bool Finite(engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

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
        if (const MapGenerator* arena = engine::GameObject::FindObjectOfType<MapGenerator>()) {
            goalLine_ = ArenaGeometry::GoalLineY(arena->CurrentLayout());
            mouth_ = ArenaGeometry::GoalMouthHalfWidth(arena->CurrentLayout(), arena->barSprite);
        }
    }

    bool loaded() const { return loaded_ && puck_ != nullptr; }

    // Plays `frames` frames; stops at the first broken rule and says what broke.
    std::string Play(int frames) {
        auto* body = puck_->GetComponent<engine::Rigidbody2D>();
        for (int frame = 0; frame < frames; ++frame) {
            harness_.Frames(1);
            // A polygon puck changes its collider at every goal.
            const auto* collider = puck_->GetComponent<engine::Collider2D>();
            const engine::Vector2 p = puck_->transform().position();
            if (!Finite(p) || !Finite(body->velocity()))
                return "not a number at frame " + std::to_string(frame);
            if (PuckScript::WasGoal || collider == nullptr || !collider->enabled())
                continue;  // on its way into a goal
            const float edge =
                std::fabs(ArenaGeometry::OutlineX(p.y, GameValues.points, GameValues.mc));
            if (std::fabs(p.x) > edge + kSlack)
                return "beyond the wall at frame " + std::to_string(frame) + Where(p, body, edge);
            // A fast puck is past the line for a step before the goal's trigger has it.
            if (std::fabs(p.y) > goalLine_ + kSlack && std::fabs(p.x) >= mouth_)
                return "past a goal line at frame " + std::to_string(frame) + Where(p, body, edge);
        }
        return {};
    }

    std::string Where(engine::Vector2 p, const engine::Rigidbody2D* body, float edge) const {
        std::ostringstream out;
        out << ": puck (" << p.x << ", " << p.y << ") moving (" << body->velocity().x << ", "
            << body->velocity().y << "), wall at x " << edge << ", goal line at y " << goalLine_
            << ", mouth " << mouth_;
        return out.str();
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
    float goalLine_ = 8.0f;
    float mouth_ = 0.0f;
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
