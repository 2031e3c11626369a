/*
 * Checks the player's paddle from its start position to touch, mouse and two-player control. Tests
 * push input events, then run frames so that the controller reads them and the body moves; a body
 * covers at most 2 units per physics step, so far targets get several frames before the check. The
 * derived fixtures change one condition each: no controls file, a puck held by the paddle, or two
 * players. What must be known when the scene is built goes into BeforeBuild, the rest into SetUp.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PuckPaddleFixture.h"
#include "game/match/Grab.h"

namespace game::matchtest {
namespace {

class PaddleTest : public MatchScene {
protected:
    void SetUp() override {
        // The base builds the scene, so it has to run before the puck's body is used below.
        MatchScene::SetUp();
        PlayerController::isBlueFreeze =
            true;  // the AI stays out of the way unless a test wants it
        PlacePuckAway();
    }
    void PlacePuckAway() {
        // In the upper half, where the lower paddle cannot run into it.
        puckBody->SetPosition({2.5f, 5.0f});
        puckBody->SetVelocity({});
    }
    // Turns a pixel column into world units from the middle of the screen, so the expected places
    // can be given on whole pixels, as the paddle's moves end there.
    float WorldX(int column) const {
        return static_cast<float>(column - kScreenW / 2) * UnitsPerPixel();
    }
    float WorldY(int row) const { return static_cast<float>(row - kScreenH / 2) * UnitsPerPixel(); }
    Vector2 Red() const { return redBody->position(); }
    static void Mouse(const SDL_Event& e) { engine::Input::Push(e); }
    static int WindowX(Vector2 screen) { return static_cast<int>(screen.x); }
    // Window rows count down from the top while screen positions count up from the bottom, so y is
    // flipped.
    static int WindowY(Vector2 screen) { return kScreenH - static_cast<int>(screen.y); }
    void ExpectRedAt(Vector2 where, const char* what) {
        // Two pixels of slack, about 0.02 units, cover the rounding of the target to whole pixels
        // and of the event's coordinates.
        EXPECT_NEAR(Vector2::Distance(Red(), where), 0.0f, 2.0f * UnitsPerPixel())
            << what << ": " << Red();
    }
    // The mouse path of a desktop match: frozen, pressed off the paddle, on it, then a finger.
    void MouseDragsThePaddleItPressedUntilARealFingerArrives() {
        // Read once and used again for the third press. That works only because the paddle must
        // not move in the first two parts.
        const Vector2 onPaddle = ScreenOf(Red());
        const Vector2 elsewhere = ScreenOf({1.0f, -4.0f});
        PlayerController::isRedFreeze = true;
        Mouse(sdl_events::MouseDown(WindowX(onPaddle), WindowY(onPaddle)));
        // The press gets a frame of its own before the mouse moves, so it is judged at the place
        // where it happened.
        Frames(1);
        Mouse(sdl_events::MouseMotion(WindowX(elsewhere), WindowY(elsewhere)));
        Frames(3);
        ExpectRedAt({0.0f, -6.4f}, "frozen mouse");
        Mouse(sdl_events::MouseUp(WindowX(elsewhere), WindowY(elsewhere)));
        Frames(1);

        PlayerController::isRedFreeze = false;
        const Vector2 offPaddle = ScreenOf({2.0f, -3.0f});
        Mouse(sdl_events::MouseDown(WindowX(offPaddle), WindowY(offPaddle)));
        Frames(1);
        Mouse(sdl_events::MouseMotion(WindowX(elsewhere), WindowY(elsewhere)));
        Frames(3);
        ExpectRedAt({0.0f, -6.4f}, "a press that began off the paddle");
        Mouse(sdl_events::MouseUp(WindowX(elsewhere), WindowY(elsewhere)));
        Frames(1);

        Mouse(sdl_events::MouseDown(WindowX(onPaddle), WindowY(onPaddle)));
        Frames(1);
        Mouse(sdl_events::MouseMotion(WindowX(elsewhere), WindowY(elsewhere)));
        // The target is about 2.6 units away, more than one step allows.
        Frames(4);
        ExpectRedAt({1.0f, -4.0f}, "a press on the paddle");
        Mouse(sdl_events::MouseUp(WindowX(elsewhere), WindowY(elsewhere)));
        Frames(1);
        EXPECT_FALSE(controller->UsesTouch());

        // No mouse button is down now, so this move can only come from the finger.
        Touch(SDL_FINGERDOWN, 1, ScreenOf({-2.0f, -3.0f}));
        Frames(4);
        EXPECT_TRUE(controller->UsesTouch());
        ExpectRedAt({-2.0f, -3.0f}, "a real finger takes over");
    }
};

TEST_F(PaddleTest, StartMeasuresThePaddleAndPutsItOnTheFarEdgeOfItsBox) {
    EXPECT_EQ(engine::Application::targetFrameRate(), PlayerController::kTargetFrameRate);
    EXPECT_EQ(redMove->GetStartingPosition(), (Vector2{0.0f, -5.0f}));
    EXPECT_EQ(Red(), (Vector2{0.0f, -6.4f}));
    EXPECT_EQ(redBody->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(redMove->widthWorldSpace, 0.6f);
    EXPECT_FLOAT_EQ(redMove->barWidthWorldSpace, 20.0f / 1600.0f);
    // The quotient is 61.7, so the extent is cut down to whole pixels, not rounded.
    EXPECT_EQ(redMove->relativeExtentUnsigned, 61);  // 1170 px / 11.375 units x 0.6 units
    // The result is the paddle's 0.6 plus the bar's 0.0125 with the sign of the argument, and zero
    // counts as positive.
    EXPECT_FLOAT_EQ(redMove->extentCalcWorld(-2.0f), -0.6125f);
    EXPECT_FLOAT_EQ(redMove->extentCalcWorld(0.0f), 0.6125f);

    // One player: the opponent is the AI's; its touch driver leaves the list.
    ASSERT_EQ(controller->Players.size(), 1u);
    EXPECT_EQ(controller->Players[0].get(), redMove);
    EXPECT_FALSE(blueMove->enabled());
    EXPECT_TRUE(ai->enabled());

    // The reset goes to the starting position at y = -5, not to the -6.4 where the paddle stands
    // at the start. The 1.4 units fit into one physics step.
    redMove->ResetPosition();
    FixedSteps(1);
    EXPECT_EQ(Red(), (Vector2{0.0f, -5.0f}));
}

TEST_F(PaddleTest, MoveToPositionKeepsThePaddleInItsHalfOffTheWallsAndOffTheEndLine) {
    // The distance from the paddle's centre to a wall or end line: 0.6 + 0.0125 = 0.6125 units.
    // The centre line uses e, the extent in pixels, instead.
    const float k = redMove->widthWorldSpace + redMove->barWidthWorldSpace;
    const int e = redMove->relativeExtentUnsigned;
    // The outline's x at this height is that of the left wall and negative, so the left limit is
    // wall + k and the right one is its mirror image.
    const float wall = ArenaGeometry::OutlineX(WorldY(870), GameValues.points, GameValues.mc);
    const float endLine = ArenaGeometry::GoalLineY(Layout());
    struct Case {
        const char* what;
        Vector2 screen;
        Vector2 expected;
    };
    // Targets are rounded to whole pixels, with halves going to the even one: 539.5 and 540.5 both
    // become 540, 870.5 becomes 870 and 871.5 becomes 872. For the inside row, x = 1 lies 102.9
    // columns right of 540, giving 643, and y = -4 lies 411.4 rows below 1170, giving 759.
    const Case cases[] = {
        {"inside", ScreenOf({1.0f, -4.0f}), {WorldX(643), WorldY(759)}},
        {"other half", {640.0f, 2000.0f}, {WorldX(640), WorldY(1170 - e)}},
        {"centre line", {640.0f, 1170.0f}, {WorldX(640), WorldY(1170 - e)}},
        {"left wall", {0.0f, 870.0f}, {wall + k, WorldY(870)}},
        {"right wall", {1080.0f, 870.0f}, {-wall - k, WorldY(870)}},
        {"end line", {540.0f, 0.0f}, {0.0f, -(endLine - k)}},
        {"off the screen", {540.0f, -80.0f}, {0.0f, -(endLine - k)}},
        {"centre column", {540.0f, 870.0f}, {0.0f, WorldY(870)}},
        {"half to even below", {539.5f, 870.5f}, {0.0f, WorldY(870)}},
        {"half to even above", {540.5f, 871.5f}, {0.0f, WorldY(872)}},
        {"left of centre", {538.5f, 870.0f}, {WorldX(538), WorldY(870)}},
        {"right of centre", {541.5f, 870.0f}, {WorldX(542), WorldY(870)}},
    };
    // The rows run one after another without a reset, so each starts from where the last one left
    // the paddle.
    for (const Case& c : cases) {
        // A body moves at most 2 units per step: a far target takes a few steps, as under a finger.
        for (int i = 0; i < 4; ++i) {
            redMove->MoveToPosition(c.screen, 0);
            FixedSteps(1);
        }
        EXPECT_NEAR(Red().x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(Red().y, c.expected.y, 1e-4f) << c.what;
    }
    // The rim stays within a pixel of the centre line whatever the finger does.
    for (int i = 0; i < 4; ++i) {
        redMove->MoveToPosition({540.0f, 2340.0f}, 0);
        FixedSteps(1);
    }
    // The centre stops 61 pixels below the line, at about -0.593; adding the 0.6 of the paddle
    // puts the rim near 0.007, under the 0.0097 of one pixel.
    EXPECT_LE(Red().y + redMove->widthWorldSpace, UnitsPerPixel());
}

TEST_F(PaddleTest, OneFingerMovesThePaddleAtOnceWithTwoOnlyTheFingerThatBeganOnIt) {
    // This finger lands off the paddle. While it is the only one down it moves the paddle anyway,
    // and no lock is taken.
    Touch(SDL_FINGERDOWN, 1, ScreenOf({2.0f, -3.0f}));
    Frames(4);
    ExpectRedAt({2.0f, -3.0f}, "fast path");
    EXPECT_FALSE(redMove->LockedFingerID);

    Touch(SDL_FINGERDOWN, 2, ScreenOf(Red()));
    Frames(1);
    ASSERT_TRUE(redMove->LockedFingerID);
    // The lock holds the finger's place in the order of touching, counted from 0, not the id
    // passed to Touch.
    EXPECT_EQ(*redMove->LockedFingerID, 1);  // the second finger down
    Touch(SDL_FINGERMOTION, 1, ScreenOf({-2.0f, -2.0f}));
    Frames(4);
    ExpectRedAt({2.0f, -3.0f}, "the first finger does not hold it");
    Touch(SDL_FINGERMOTION, 2, ScreenOf({1.0f, -4.0f}));
    Frames(4);
    ExpectRedAt({1.0f, -4.0f}, "the locked finger drags it");

    Touch(SDL_FINGERUP, 2, ScreenOf({1.0f, -4.0f}));
    // One frame only: the lock is gone, but the paddle has not yet left for the other finger.
    Frames(1);
    EXPECT_FALSE(redMove->LockedFingerID);
    ExpectRedAt({1.0f, -4.0f}, "lifted");
    Frames(4);
    ExpectRedAt({-2.0f, -2.0f}, "alone again, the remaining finger takes it anywhere");

    Touch(SDL_FINGERUP, 1, ScreenOf({-2.0f, -2.0f}));
    Frames(4);
    // Both touches are pushed before a frame runs. With a frame in between, the first finger would
    // be alone and would take the paddle.
    Touch(SDL_FINGERDOWN, 3, ScreenOf({1.5f, -3.0f}));
    Touch(SDL_FINGERDOWN, 4, ScreenOf({-1.5f, -3.0f}));
    Frames(3);
    ExpectRedAt({-2.0f, -2.0f}, "two fingers beginning off the paddle");
    EXPECT_FALSE(redMove->LockedFingerID);
}

TEST_F(PaddleTest, FreezeFlagsStopTheirOwnPaddleOnly) {
    PlayerController::isRedFreeze = true;
    PlayerController::isBlueFreeze = false;
    // A puck in the AI's half gives the blue paddle a reason to move, which shows that red's flag
    // does not hold it.
    puckBody->SetPosition({1.5f, 3.0f});
    const Vector2 blueStart = blueBody->position();
    Touch(SDL_FINGERDOWN, 1, ScreenOf({2.0f, -3.0f}));
    Frames(3);
    ExpectRedAt({0.0f, -6.4f}, "frozen, fast path");
    EXPECT_GT(Vector2::Distance(blueBody->position(), blueStart), 0.05f);

    Touch(SDL_FINGERDOWN, 2, ScreenOf(Red()));
    Frames(1);
    EXPECT_TRUE(redMove->LockedFingerID);  // a frozen paddle can still be held
    Touch(SDL_FINGERMOTION, 2, ScreenOf({1.0f, -4.0f}));
    Frames(4);
    ExpectRedAt({0.0f, -6.4f}, "frozen, locked finger");

    PlayerController::isRedFreeze = false;
    PlayerController::isBlueFreeze = true;
    Frames(1);  // the AI's last move lands
    const Vector2 blueNow = blueBody->position();
    // No new press is needed after the thaw, because the lock taken while frozen still holds.
    Touch(SDL_FINGERMOTION, 2, ScreenOf({1.0f, -4.5f}));
    Frames(10);
    ExpectRedAt({1.0f, -4.5f}, "thawed");
    EXPECT_EQ(blueBody->position(), blueNow);
}

TEST_F(PaddleTest, TheMouseDragsAPaddleItPressedUntilARealFingerArrives) {
    MouseDragsThePaddleItPressedUntilARealFingerArrives();
}

TEST_F(PaddleTest, AFingerPutDownDuringTheCountdownTakesThePaddleWhenPlayStarts) {
    GameValues.pause = true;
    Touch(SDL_FINGERDOWN, 1, ScreenOf({1.0f, -3.0f}));
    Frames(4);
    ExpectRedAt({0.0f, -6.4f}, "paused");
    GameValues.pause = false;
    // The touch began while paused and only its motion comes later, so the controller must not
    // lose fingers put down during the countdown.
    Touch(SDL_FINGERMOTION, 1, ScreenOf({1.5f, -3.5f}));
    Frames(4);
    ExpectRedAt({1.5f, -3.5f}, "playing");
}

TEST_F(PaddleTest, AMousePressOnThePaddleDuringTheCountdownHoldsItWhenPlayStarts) {
    const Vector2 onPaddle = ScreenOf(Red());
    const Vector2 dragged = ScreenOf({1.0f, -4.0f});
    GameValues.pause = true;
    Mouse(sdl_events::MouseDown(WindowX(onPaddle), WindowY(onPaddle)));
    Frames(1);
    Mouse(sdl_events::MouseMotion(WindowX(dragged), WindowY(dragged)));  // moved before "GO!"
    Frames(3);
    ExpectRedAt({0.0f, -6.4f}, "paused");
    GameValues.pause = false;
    // No mouse event arrives after the pause ends, so both the hold and the last pointer position
    // have to be remembered from the countdown.
    Frames(4);
    ExpectRedAt({1.0f, -4.0f}, "playing");
    Mouse(sdl_events::MouseUp(WindowX(dragged), WindowY(dragged)));
    Frames(1);

    // A press that began off the paddle during the countdown still moves nothing.
    GameValues.pause = true;
    const Vector2 offPaddle = ScreenOf({-2.0f, -3.0f});
    Mouse(sdl_events::MouseDown(WindowX(offPaddle), WindowY(offPaddle)));
    Frames(1);
    Mouse(sdl_events::MouseMotion(WindowX(onPaddle), WindowY(onPaddle)));
    Frames(1);
    GameValues.pause = false;
    Mouse(sdl_events::MouseMotion(WindowX(offPaddle), WindowY(offPaddle)));
    Frames(4);
    ExpectRedAt({1.0f, -4.0f}, "a press that began off the paddle");
}

// A game installed without its input-actions file: the built-in controls drive the paddle.
class PaddleWithoutControlsFileTest : public PaddleTest {
protected:
    void BeforeBuild() override {
        Library();  // the table's own data is read first, from the real folder
        // mkdtemp writes the generated name over the X's, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/paddle-no-controls-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        emptyData_ = made;
        // Set before the scene is built, so the controller finds no controls file when it starts.
        engine::Resources::SetDataDirectory(emptyData_);
    }
    void TearDown() override {
        // The scene is taken down first, and the folder it was pointed at is deleted after it.
        PaddleTest::TearDown();
        std::filesystem::remove_all(emptyData_);
    }
    std::string emptyData_;
};

TEST_F(PaddleWithoutControlsFileTest, TheMouseStillDragsThePaddle) {
    // The controls are valid even without the file, so the drag below tests the built-in ones.
    EXPECT_TRUE(controller->controls.isValid());
    MouseDragsThePaddleItPressedUntilARealFingerArrives();
}

class GrabReleaseTest : public PaddleTest {
protected:
    void SetUp() override {
        PaddleTest::SetUp();
        // The handler counts the releases and removes the Grab, so the puck is free to fly when
        // the next physics step runs.
        PowerUpManager::OnPowerDown().Subscribe(this, [this] {
            ++powerDowns;
            // As the grab's end does: the puck is let go.
            if (Grab* g = puck->gameObject().GetComponent<Grab>()) engine::Destroy(g);
        });
    }
    void GrabByRed() {
        // A resting puck, so the velocity measured later comes from the release alone.
        puckBody->SetPosition({1.0f, -3.0f});
        puckBody->SetVelocity({});
        puck->gameObject().AddComponent<Grab>()->target = &redMove->gameObject();
    }
    int powerDowns = 0;
};

TEST_F(GrabReleaseTest, LiftingTheOnlyFingerShootsTheGrabbedPuckTowardsTheOpponent) {
    GrabByRed();
    Touch(SDL_FINGERDOWN, 1, ScreenOf({0.0f, -5.0f}));
    Frames(3);
    // Holding the finger down keeps the puck; only the lift may raise the event.
    EXPECT_EQ(powerDowns, 0);
    Touch(SDL_FINGERUP, 1, ScreenOf({0.0f, -5.0f}));
    Frames(1);
    EXPECT_EQ(powerDowns, 1);
    FixedSteps(1);
    // The force acts for a single physics step, so the speed gained is force times step. Positive
    // y points at the opponent.
    EXPECT_NEAR(puckBody->velocity().y, PlayerController::kGrabReleaseForce * kStep, 0.05f);
}

TEST_F(GrabReleaseTest, OnlyTheFingerThatStruckThePuckReleasesIt) {
    Touch(SDL_FINGERDOWN, 1, ScreenOf({-2.5f, -2.0f}));
    Frames(4);
    // The first finger has brought the paddle to (-2.5, -2) and this one lands on it there, so the
    // second finger, number 1, gets the lock.
    Touch(SDL_FINGERDOWN, 2, ScreenOf(Red()));
    Frames(1);
    ASSERT_EQ(redMove->LockedFingerID, std::optional<int>(1));
    puckBody->SetPosition({-2.5f, -0.85f});
    // The paddle's rim would reach y = -1.2 + 0.6 = -0.6, past the puck's centre at -0.85, so it
    // has to strike the puck on the way.
    Touch(SDL_FINGERMOTION, 2, ScreenOf({-2.5f, -1.2f}));
    for (int i = 0; i < 10 && !GameValues.puckHitByLastPlayer; ++i) Frames(1);
    ASSERT_EQ(GameValues.puckHitByLastPlayer.get(), &redMove->gameObject());
    // The hit stores the finger holding the paddle in the puck, and the release is decided by that
    // number.
    EXPECT_EQ(puck->LockedFingerID, std::optional<int>(1));
    EXPECT_GE(PlayedCount("hit0"), 1);

    GrabByRed();
    // Finger number 0 did not strike the puck, so lifting it neither raises the event nor moves
    // the puck.
    Touch(SDL_FINGERUP, 1, ScreenOf({-2.5f, -2.0f}));
    Frames(3);
    EXPECT_EQ(powerDowns, 0);
    EXPECT_EQ(puckBody->velocity(), Vector2::zero());

    Touch(SDL_FINGERUP, 2, ScreenOf({-2.5f, -1.2f}));
    Frames(1);
    EXPECT_EQ(powerDowns, 1);
    FixedSteps(1);
    EXPECT_NEAR(puckBody->velocity().y, PlayerController::kGrabReleaseForce * kStep, 0.05f);
}

class TwoPlayerTest : public PaddleTest {
protected:
    // The flag has to be set before the scene is built, since the start decides from it whether
    // the upper paddle gets a player or the AI.
    void BeforeBuild() override { GameValues.IsMultiplayer = true; }
};

TEST_F(TwoPlayerTest, EachFingerDrivesThePaddleItBeganOnAndNoAiRuns) {
    ASSERT_EQ(controller->Players.size(), 2u);
    EXPECT_TRUE(blueMove->enabled());
    EXPECT_FALSE(ai->enabled());
    EXPECT_EQ(blueBody->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(blueBody->position(), (Vector2{0.0f, 6.4f}));

    // PaddleTest's SetUp froze the blue paddle, which a second player's finger now has to move.
    PlayerController::isBlueFreeze = false;
    puckBody->SetPosition({1.5f, 3.0f});
    Touch(SDL_FINGERDOWN, 1, ScreenOf(Red()));
    Touch(SDL_FINGERDOWN, 2, ScreenOf(blueBody->position()));
    Frames(1);
    EXPECT_EQ(redMove->LockedFingerID, std::optional<int>(0));
    EXPECT_EQ(blueMove->LockedFingerID, std::optional<int>(1));
    Touch(SDL_FINGERMOTION, 1, ScreenOf({-1.0f, -4.0f}));
    Touch(SDL_FINGERMOTION, 2, ScreenOf({2.0f, 4.0f}));
    Frames(4);
    ExpectRedAt({-1.0f, -4.0f}, "red");
    EXPECT_NEAR(Vector2::Distance(blueBody->position(), {2.0f, 4.0f}), 0.0f,
                2.0f * UnitsPerPixel());

    // The upper paddle stays above the centre line, mirrored from the lower quarter.
    Touch(SDL_FINGERMOTION, 2, ScreenOf({2.0f, -5.0f}));
    Frames(4);
    // The finger is in the lower half, so the paddle stops 61 pixels above the centre line, at
    // about 0.593.
    EXPECT_NEAR(blueBody->position().y,
                static_cast<float>(blueMove->relativeExtentUnsigned) * UnitsPerPixel(), 1e-4f);

    PlayerController::isBlueFreeze = true;
    // Read before the finger moves, so an exact match afterwards shows that the flag stops a
    // player's paddle as well as the AI's.
    const Vector2 held = blueBody->position();
    Touch(SDL_FINGERMOTION, 2, ScreenOf({-2.0f, 3.0f}));
    Frames(4);
    EXPECT_EQ(blueBody->position(), held);
}

}  // namespace
}  // namespace game::matchtest
