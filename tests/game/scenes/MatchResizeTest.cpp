#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "DirectMatchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "game/arena/CameraResize.h"
#include "game/arena/GridSize.h"
#include "game/match/PlayerController.h"
#include "game/match/ScoreScript.h"
#include "game/match/Timer.h"
#include "game/state/GameValues.h"
#include "support/GameHarness.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;
using scenetest::Body;
using scenetest::kHz;

constexpr int kFinger = 3;

std::size_t GridCellsFor(int width, int height) {
    return GridSize::ForScreen(width, height).cellCount();
}

// A match that goes on through resizes of its screen: a window dragged, a phone turned, a
// browser's bar coming and going.
class MatchResizeTest : public ::testing::Test {
protected:
    void SetUp() override { harness.SetFrameSeconds(1.0 / kHz); }
    void TearDown() override { engine::Screen::SetResolution(1080, 2340); }

    // A cup match on table 0, so there is a clock to watch too.
    void LoadCupMatch() {
        ASSERT_NO_FATAL_FAILURE(scenetest::LoadDirectMatch(harness, true));
        PlayerController::isBlueFreeze = true;  // the AI stays out of the way
    }

    // The camera shows the table as the fitting does for this screen.
    static void ExpectFittedTo(int width, int height) {
        const CameraResize* fitting = GameObject::FindObjectOfType<CameraResize>();
        ASSERT_NE(fitting, nullptr);
        const Vector2 mask = fitting->bgMask->sprite->bounds().size();
        EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize,
                        CameraResize::FittedOrthographicSize(mask.x, mask.y, width, height,
                                                             fitting->marginX, fitting->marginY));
    }

    // A finger put down and dragged on the player's half: the paddle ends under it, at the table
    // point the camera shows there.
    void ExpectPaddleFollowsAFinger(Vector2 from, Vector2 to) {
        const engine::Camera* camera = engine::Camera::main();
        const Vector2 down = camera->WorldToScreenPoint({from.x, from.y, 0.0f}).xy();
        const Vector2 drag = camera->WorldToScreenPoint({to.x, to.y, 0.0f}).xy();
        engine::Input::PushFinger(kFinger, TouchPhase::Began, down);
        harness.Frames(kHz / 4);
        engine::Input::PushFinger(kFinger, TouchPhase::Moved, drag);
        harness.Frames(kHz / 4);
        const Vector2 under = camera->ScreenToWorldPoint({drag.x, drag.y, 0.0f}).xy();
        const float pixel =
            2.0f * camera->orthographicSize / static_cast<float>(camera->pixelHeight());
        EXPECT_LT(Vector2::Distance(Body("PlayerRed")->position(), under), 2.0f * pixel)
            << "paddle at " << Body("PlayerRed")->position() << ", finger over " << under;
        engine::Input::PushFinger(kFinger, TouchPhase::Ended, drag);
        harness.Frames(2);
    }

    support::GameHarness harness;
};

TEST_F(MatchResizeTest, AResizedMatchIsFittedAgainAndItsPaddleFollowsTheFingerAgain) {
    ASSERT_NO_FATAL_FAILURE(LoadCupMatch());
    ASSERT_TRUE(harness.RunUntilTableReady());
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 6 * kHz));
    ScoreScript* score = GameObject::FindObjectOfType<ScoreScript>();
    const Timer* timer = GameObject::FindObjectOfType<Timer>();
    score->Increment(ScoreScript::kPlayerScore);

    struct Case {
        const char* what;
        int width, height;
        Vector2 from, to;  // the finger's way, on the table
    };
    const Case cases[] = {
        {"a taller phone", 1170, 2532, {0.5f, -4.5f}, {1.5f, -3.0f}},
        {"landscape-ish", 2340, 1080, {1.0f, -4.0f}, {-1.5f, -3.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float clock = timer->timeRemaining;
        const Vector2 red = Body("PlayerRed")->position();
        engine::Rigidbody2D* puck = Body("Puck");
        const Vector2 puckAt{0.0f, 3.0f};
        const Vector2 puckVelocity{2.0f, 1.0f};
        puck->SetPosition(puckAt);
        puck->SetVelocity(puckVelocity);
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_TRUE(GameValues.isGameLoading) << "play holds while the grid is filled again";
        engine::Input::PushFinger(kFinger, TouchPhase::Began, {1.0f, 1.0f});
        harness.Frames(1);
        EXPECT_EQ(Body("PlayerRed")->position(), red) << "the paddle waits for the grid";
        engine::Input::PushFinger(kFinger, TouchPhase::Ended, {1.0f, 1.0f});
        ASSERT_TRUE(harness.RunUntil([] { return !GameValues.isGameLoading; }, 10 * kHz));
        EXPECT_EQ(puck->position(), puckAt) << "the puck waits with the paddles";
        harness.Frames(1);
        EXPECT_NEAR(puck->velocity().x, puckVelocity.x, 0.1f) << "and goes on as it was";
        EXPECT_NEAR(puck->velocity().y, puckVelocity.y, 0.1f);

        EXPECT_EQ(GameValues.dict.size(), GridCellsFor(c.width, c.height));
        ExpectFittedTo(c.width, c.height);
        ExpectPaddleFollowsAFinger(c.from, c.to);
        EXPECT_FALSE(GameValues.pause) << "no second countdown";
        EXPECT_EQ(score->PlayerScore(), 1);
        EXPECT_LT(timer->timeRemaining, clock) << "the clock goes on from where it was";
        EXPECT_GT(timer->timeRemaining, clock - 2.0f);
    }
}

// A browser may hand the game a tiny canvas first and its real size a moment later, while the
// arena is still loading: the grid is filled for the size the screen ends with.
TEST_F(MatchResizeTest, AResizeWhileTheArenaLoadsFillsTheGridForTheFinalSize) {
    engine::Screen::SetResolution(20, 20);
    ASSERT_NO_FATAL_FAILURE(LoadCupMatch());
    ASSERT_TRUE(harness.RunUntil([] { return GameValues.isGameLoading; }, 10));
    engine::Screen::SetResolution(1080, 2340);
    harness.Frames(1);
    engine::Screen::SetResolution(1170, 2532);
    ASSERT_TRUE(harness.RunUntil([] { return !GameValues.isGameLoading; }, 10 * kHz));

    EXPECT_EQ(GameValues.dict.size(), GridCellsFor(1170, 2532));
    ExpectFittedTo(1170, 2532);
    EXPECT_TRUE(GameValues.pause) << "the match starts with its countdown";
    EXPECT_TRUE(harness.RunUntil([] { return !GameValues.pause; }, 5 * kHz));
    ExpectPaddleFollowsAFinger({0.5f, -4.5f}, {1.5f, -3.0f});
}

}  // namespace
}  // namespace game
