/*
 * Checks how the AI paddle picks its top speed and how it moves during a match. The speed test
 * calls the chooser directly with settings written into the shared GameValues; the others place a
 * resting puck in a built match, run frames and measure the blue body's displacement. A move asked
 * for in one frame may land in the next, so most tests run a frame before they start to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PuckPaddleFixture.h"
#include "game/match/Grab.h"

namespace game::matchtest {
namespace {

using Difficulty = GameValues::Difficulties;

TEST(AiTopSpeedTest, FollowsDifficultyCupRoundAndLevel) {
    // No other row expects 8, so a result of 8 can only mean that the scene's own speed was kept.
    constexpr float kScene = 8.0f;
    struct Case {
        const char* what;
        int mode;
        Difficulty difficulty;
        const char* cup;
        int matchId;
        bool level;
        int levelIndex;
        float expected;
    };
    // Cup and level rows carry a difficulty that would give another speed, which shows that it is
    // ignored there. The level rows lie on a straight line from 5 to 15: index 127 of 254 gives 5
    // + 10 * 127 / 254 = 10.
    const Case cases[] = {
        {"easy", 0, Difficulty::Easy, "", 0, false, 0, 5.0f},
        {"medium", 0, Difficulty::Medium, "", 0, false, 0, 10.0f},
        {"hard", 0, Difficulty::Hard, "", 0, false, 0, 15.0f},
        {"unknown difficulty keeps the scene's", 0, static_cast<Difficulty>(7), "", 0, false, 0,
         kScene},
        {"first cup match", 1, Difficulty::Hard, "African Cup", 0, false, 0, 5.0f},
        {"continental semi final", 1, Difficulty::Easy, "Asian Cup", 4, false, 0, 13.0f},
        {"continental final", 1, Difficulty::Easy, "European Cup", 5, false, 0, 15.0f},
        {"world cup round of 16", 1, Difficulty::Easy, "World Cup", 3, false, 0, 10.0f},
        {"world cup final", 1, Difficulty::Easy, "World Cup", 6, false, 0, 15.0f},
        {"first level", 0, Difficulty::Hard, "", 0, true, 0, 5.0f},
        {"middle level", 0, Difficulty::Hard, "", 0, true, 127, 10.0f},
        {"last level", 0, Difficulty::Easy, "", 0, true, 254, 15.0f},
    };
    GameValues.totalLevels = 255;
    GameValues.cupInfos.assign(5, CupInfo{});
    // The cup entry is found through leagueId, so it must match the index the loop writes to. It
    // stays 2 for every cup; only the name tells a continental cup from the world cup.
    GameValues.leagueId = 2;
    for (const Case& c : cases) {
        GameValues.gameMode = c.mode;
        GameValues.Difficulty = c.difficulty;
        GameValues.leagueName = c.cup;
        GameValues.cupInfos[2].matchId = c.matchId;
        GameValues.isLevelGame = c.level;
        GameValues.currentLevelIndex = c.levelIndex;
        EXPECT_FLOAT_EQ(AiScript::ChooseTopSpeed(kScene), c.expected) << c.what;
    }
    GameValues.isLevelGame = true;
    // currentLevelIndex is still 254 from the last row, far outside this ladder, and the lowest
    // speed is expected all the same.
    GameValues.totalLevels = 1;  // a ladder of one level must not divide by zero
    EXPECT_FLOAT_EQ(AiScript::ChooseTopSpeed(kScene), 5.0f);
}

class AiTest : public MatchScene {
protected:
    void PlacePuck(Vector2 at) {
        puckBody->SetPosition(at);
        puckBody->SetVelocity({});
    }
    Vector2 Blue() const { return blueBody->position(); }
    // Per-frame moves of the AI paddle over `frames` frames of `seconds` each.
    std::vector<float> Moves(int frames, double seconds = kStep) {
        std::vector<float> out;
        // Read before the first frame, so the first entry is a whole frame's move like the others.
        Vector2 last = Blue();
        for (int i = 0; i < frames; ++i) {
            Frames(1, seconds);
            out.push_back(Vector2::Distance(Blue(), last));
            last = Blue();
        }
        return out;
    }
};

TEST_F(AiTest, StartPutsTheBodyOnItsStartLineAsAHeavyDynamicBody) {
    EXPECT_EQ(ai->GetStartingPosition(), (Vector2{0.0f, 6.4f}));
    EXPECT_EQ(blueBody->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(blueBody->mass(), AiScript::kMass);
    EXPECT_FLOAT_EQ(ai->MaxMovementSpeed, 10.0f);  // Medium
    EXPECT_EQ(ai->puckBoundary, (Boundary{8.0f, 0.0f, -4.0f, 4.0f}));
}

TEST_F(AiTest, ChasesThePuckInItsHalfAtFourTenthsToFullSpeed) {
    PlacePuck({1.5f, 3.0f});
    // This frame is left out of the measurement, because the chase may only take effect in the
    // next one.
    Frames(1);
    const float top = ai->MaxMovementSpeed * kStep;
    const Vector2 from = Blue();
    // The lower bound holds only while the paddle is still on its way. The puck is about 3.7 units
    // off, so the frame count must stay small enough not to arrive.
    for (float d : Moves(20)) {
        EXPECT_GE(d, 0.4f * top - 1e-4f);
        EXPECT_LE(d, top + 1e-4f);
    }
    EXPECT_NEAR(Vector2::Distance(ai->targetPosition, {1.5f, 3.0f}), 0.0f, 1.5f * UnitsPerPixel());
    // Straight at the puck.
    const Vector2 heading = (Blue() - from).normalized();
    const Vector2 wanted = (Vector2{1.5f, 3.0f} - from).normalized();
    // The dot product of two unit vectors is the cosine of their angle, so 0.999 allows less than
    // 3 degrees off course.
    EXPECT_GT(Vector2::Dot(heading, wanted), 0.999f);
}

TEST_F(AiTest, DriftsBackToItsStartLineWithOneOffsetPerVisitOfThePlayersHalf) {
    PlacePuck({1.0f, -3.0f});
    Frames(1);
    const float offset = ai->offsetXFromTarget;
    EXPECT_FALSE(ai->isFirstTimeInOpponentsHalf);
    EXPECT_GE(offset, -1.0f);
    EXPECT_LE(offset, 1.0f);
    const float top = ai->MaxMovementSpeed * kStep;
    // The drift is capped at 0.3 of the top speed, below the slowest chasing pace of 0.4.
    for (float d : Moves(20)) EXPECT_LE(d, 0.3f * top + 1e-4f);
    EXPECT_NEAR(ai->targetPosition.x, 1.0f + offset, 1.5f * UnitsPerPixel());
    EXPECT_NEAR(ai->targetPosition.y, 6.4f, 1.5f * UnitsPerPixel());

    PlacePuck({-1.5f, -2.0f});  // still in the player's half: the same offset
    Frames(3);
    // Compared exactly, since a stored offset must be reused and not drawn again while the puck
    // stays on this side.
    EXPECT_EQ(ai->offsetXFromTarget, offset);
    EXPECT_NEAR(ai->targetPosition.x, -1.5f + offset, 1.5f * UnitsPerPixel());

    PlacePuck({-1.5f, 1.0f});  // back in the AI's half for one frame, then out again
    Frames(1);
    EXPECT_TRUE(ai->isFirstTimeInOpponentsHalf);
    PlacePuck({-1.5f, -2.0f});
    Frames(1);
    // The single frame in the AI's half ended the visit, so the next one draws a new offset.
    EXPECT_NE(ai->offsetXFromTarget, offset);
}

TEST_F(AiTest, DodgesSidewaysAlongItsLineWhileItHoldsTheGrabbedPuck) {
    PlacePuck({2.5f, -5.0f});
    puck->gameObject().AddComponent<Grab>()->target = &blueMove->gameObject();
    Frames(1);  // the last chasing move lands
    // Taken after that frame, since dodging keeps whatever height the paddle has reached and does
    // not return to the start line.
    const float y = Blue().y;
    const float fastest = 2.0f * kStep;
    for (float d : Moves(30)) EXPECT_LE(d, fastest + 1e-4f);
    EXPECT_NEAR(Blue().y, y, 1e-4f);
    EXPECT_GE(Blue().x, -2.0f);
    EXPECT_LE(Blue().x, 2.0f);

    // With the player's paddle off the middle, the AI heads for the centre column.
    redBody->SetPosition({2.5f, -6.4f});
    blueBody->SetPosition({0.2f, y});
    Frames(120);
    EXPECT_NEAR(Blue().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Blue().y, y, 1e-4f);
}

TEST_F(AiTest, StandsStillWhileAGoalIsCelebrated) {
    PlacePuck({0.0f, 7.9f});
    FixedSteps(1);
    ASSERT_TRUE(PuckScript::WasGoal);
    PlacePuck({1.5f, 4.0f});  // in the AI's half, within reach
    Frames(1);
    // Any move already under way has landed by now, so the position can be compared exactly after
    // the wait.
    const Vector2 held = Blue();
    Frames(200);
    EXPECT_TRUE(PuckScript::WasGoal);
    EXPECT_EQ(Blue(), held);
    // The celebration must outlast the 200 frames above but end within 60 more; the bound keeps a
    // stuck flag from hanging the test.
    for (int i = 0; i < 60 && PuckScript::WasGoal; ++i) Frames(1);
    ASSERT_FALSE(PuckScript::WasGoal);
    Frames(3);
    EXPECT_GT(Vector2::Distance(Blue(), held), 0.01f);
}

TEST_F(AiTest, KeepsItsPaceInUnitsPerSecondAtAnyFrameRate) {
    for (double seconds : {1.0 / 120.0, 1.0 / 60.0, 1.0 / 30.0}) {
        SCOPED_TRACE(seconds);
        blueBody->SetPosition({0.0f, 6.4f});
        PlacePuck({-2.5f, 1.0f});
        Frames(1, seconds);
        // Gives 36, 18 and 9 frames for the same 0.3 s. Rounding guards against a quotient just
        // under the whole number. At top speed 0.3 s covers 3 units, and the puck is almost 6
        // away, so the paddle never arrives early.
        const int frames = static_cast<int>(std::lround(0.3 / seconds));
        float covered = 0.0f;
        for (float d : Moves(frames, seconds)) covered += d;
        // Each frame draws a pace from 0.4 to 1 of the top speed: 0.7 on average.
        const float share = covered / (ai->MaxMovementSpeed * 0.3f);
        // The band around 0.7 is wide because the slowest rate averages only nine draws.
        EXPECT_GT(share, 0.5f);
        EXPECT_LT(share, 0.9f);
    }
}

}  // namespace
}  // namespace game::matchtest
