/*
 * Moves an object step by step and checks which points a TrailRenderer keeps, then checks
 * LineRenderer's stored positions and bounds. The trail adds a point when the object has moved far
 * enough and drops points by age, so the tests count frames and distances. Both read bounds that
 * include half the line width.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        puck = GameObject::Create("Puck");
        trail = puck->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.05f;
    }
    void TearDown() override { Runtime::Reset(); }
    void Move(int frames, float stepX) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the step, so the point recorded in a frame lies at the new
            // position; the first is at stepX, not at the start.
            puck->transform().Translate({stepX, 0, 0});
            Runtime::Step(kFrame);
        }
    }
    GameObject* puck = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsWhileMovingAndForgetsPointsOlderThanItsTime) {
    Move(20, 0.1f);
    EXPECT_EQ(trail->positionCount(), 20);
    EXPECT_NEAR(trail->GetPosition(19).x, 2.0f, 1e-4f);
    Move(40, 0.1f);
    // Only the last half second stays: 30 frames at 60 per second.
    EXPECT_NEAR(trail->positionCount(), 31, 1);
    // Index 0 is the oldest point: 60 moves of 0.1 reach x = 6, and the 30 frames kept span 3
    // units.
    EXPECT_NEAR(trail->GetPosition(0).x, 6.0f - 3.0f, 0.15f);
    const Bounds b = trail->bounds();
    EXPECT_NEAR(b.max().x, 6.0f + 0.5f * trail->startWidth, 1e-3f);
}

TEST_F(TrailTest, SmallMovesAddNoPointAndStoppingEmissionLetsItFade) {
    Move(1, 0.1f);
    // Five moves add up to only 0.005, a tenth of the minimum distance.
    Move(5, 0.001f);  // below minVertexDistance
    EXPECT_EQ(trail->positionCount(), 1);
    trail->emitting = false;
    Move(10, 0.1f);
    EXPECT_EQ(trail->positionCount(), 1);
    // The single point is now 45 frames old, or 0.75 s, past its 0.5 s. After the previous 10
    // frames it was only 0.25 s old and still there.
    Move(30, 0.1f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, ClearForgetsEverythingAfterATeleport) {
    Move(10, 0.1f);
    // Without this, the ten old points would stay and the trail would stretch across the jump.
    trail->Clear();
    puck->transform().SetPosition({-3, 4, 0});
    Runtime::Step(kFrame);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_NEAR(trail->GetPosition(0).x, -3.0f, 1e-5f);
}

TEST(LineRendererPositions, OutOfRangeWritesAreReportedAndLocalPointsFollowTheTransform) {
    Runtime::Reset();
    GameObject* o = GameObject::Create("line");
    o->transform().SetPosition({2, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-1, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    // Created after the valid writes, so it counts only what the bad one logs.
    LogCapture log;
    line->SetPosition(2, {9, 9, 0});
    EXPECT_EQ(Logged(log, LogLevel::Error), 1);
    EXPECT_EQ(line->positions, (std::vector<Vector3>{{-1, 0, 0}, {1, 0, 0}}));  // nothing moved
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = 0.2f;
    EXPECT_NEAR(line->bounds().center.x, 2.0f, 1e-5f);
    // The points are 1 either side of the object, and half the 0.2 width adds 0.1.
    EXPECT_NEAR(line->bounds().extents.x, 1.1f, 1e-5f);
    Runtime::Reset();
}

}  // namespace
}  // namespace engine
