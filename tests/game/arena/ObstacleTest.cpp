/*
 * Checks moving and spinning obstacles, portals, density-based sizing and a frame's line by
 * building small scenes in code and stepping the engine 1/60 s at a time. Settings reach the
 * components through the global GameValues, which the base fixture fills before each of its tests;
 * a test then picks its obstacles, creates them, steps frames and reads back positions, velocities
 * or sizes. The order matters: sizing runs as soon as an object is active and placing happens in
 * the first step, so settings go in before either. The portal and parameterised fixtures derive
 * from the base one and share its reset and outline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/arena/CircleMovement.h"
#include "game/arena/Portal.h"
#include "game/arena/PositionLineRenderer.h"
#include "game/arena/SetPrefabSize.h"
#include "game/arena/Stick.h"
#include "game/arena/StickMovement.h"
#include "game/match/PuckScript.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Move = GameValues::MapFeatureObjMoves;
using Spin = GameValues::StickSpinOptions;

// Sixty of these steps make one simulated second, so frame counts below convert directly: 240
// frames are 4 s.
constexpr float kFrame = 1.0f / 60.0f;

// The outline's point nearest the centre line is point 1 (x -3.5), not the last (x -4.2).
const std::vector<Vector2> kOutline{{-4.0f, 6.6f}, {-3.5f, 4.1f}, {-4.2f, 0.0f}};
// The magnitudes of outline point 1, used for the expected limits; they must change together with
// kOutline.
constexpr float kX = 3.5f;
constexpr float kY = 4.1f;

// The world size is pixels over density: 600 pixels at 100 per unit are drawn 6 units long.
std::shared_ptr<engine::Sprite> MakeSprite(int width, int height, float pixelsPerUnit) {
    return engine::Sprite::Create(engine::Texture::Create(width, height), pixelsPerUnit);
}

// GameValues is global and outlives a test, so the fixture sets what its tests share again each
// time.
class ObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        GameValues.points = kOutline;
        GameValues.isGameLoading = false;
        GameValues.pause = false;
        GameValues.mapDataIndex = 2;
        // Equal densities give a ratio of 1, so sizing changes nothing unless a test sets other
        // values.
        GameValues.bgPixelPerUnit = 100.0f;
        GameValues.bgMaskPixelPerUnit = 100.0f;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // SetUp does not assign these four settings, so a test that depends on them calls this before
    // it makes its obstacles.
    void UseObstacles(int count, GameValues::MapFeatureObjs kind, Move move,
                      Spin spin = Spin::SpinOff) {
        GameValues.numOfMapFeatureObj = count;
        GameValues.MapFeatureObj = kind;
        GameValues.MapFeatureObjMove = move;
        GameValues.StickSpinOption = spin;
    }

    // A circle where the generator puts obstacle i of two (or a lone one at the origin).
    CircleMovement* MakeCircle(int i, Vector3 at) {
        GameObject* o = GameObject::Create("Circle(Clone)");
        o->transform().SetPosition(at);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* m = o->AddComponent<CircleMovement>();
        // Obstacle 0 starts on the positive side and heads for the negative one, from 1.75 to
        // -1.75; obstacle 1 goes the opposite way.
        m->targetPosMultiplier = i == 0 ? -1 : 1;
        return m;
    }

    // A stick obstacle: the root shuttles, the child "Stick" lies across the table and spins.
    // A one-piece stick carries everything itself, its image drawn across.
    StickMovement* MakeStick(int i, Vector3 at, int pixelsLong, bool densityCorrected = false,
                             bool onePiece = false) {
        GameObject* root = GameObject::Create("StickObstacle");
        // Kept inactive while it is put together, so that the components start up only when the
        // whole stick exists and its multiplier is set.
        root->SetActive(false);
        root->transform().SetPosition(at);
        GameObject* stick = onePiece ? root : root->CreateChild("Stick");
        // The child's image is 20 pixels wide and pixelsLong high; the quarter turn lays that
        // length along x. A one-piece stick is drawn lengthwise instead and needs no turn.
        if (!onePiece) stick->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        stick->AddComponent<engine::SpriteRenderer>()->sprite =
            onePiece ? MakeSprite(pixelsLong, 20, 100.0f) : MakeSprite(20, pixelsLong, 100.0f);
        // Without gravity the body does not fall, so a stick that should stay on the spot can be
        // checked for it.
        stick->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        const float length = static_cast<float>(pixelsLong) / 100.0f;
        // The size is in the stick's own unturned axes and matches the image: 20 pixels at 100 per
        // unit are 0.2 units.
        stick->AddComponent<engine::BoxCollider2D>()->SetSize(onePiece ? Vector2{length, 0.2f}
                                                                       : Vector2{0.2f, length});
        stick->AddComponent<Stick>();
        if (densityCorrected) root->AddComponent<SetPrefabSize>();
        auto* m = root->AddComponent<StickMovement>();
        m->targetPosMultiplier = i == 0 ? -1 : 1;
        root->SetActive(true);
        return m;
    }
};

TEST_F(ObstacleTest, TwoMovingCirclesShuttleToTheMirroredXRestingOneFrameAtEachEnd) {
    UseObstacles(2, GameValues::MapFeatureObjs::Circle, Move::HorizontalMove);
    CircleMovement* circles[] = {MakeCircle(0, {0.5f * kX, -kY, 0.0f}),
                                 MakeCircle(1, {-0.5f * kX, kY, 0.0f})};
    const float step = 0.5f * kFrame;  // 0.5 units a second

    // One x per frame for each circle, recorded first so that the stays at the ends can be judged
    // afterwards from neighbouring frames.
    std::vector<float> xs[2];
    for (int frame = 0; frame < 2000; ++frame) {
        engine::Runtime::Step(kFrame);
        for (int i = 0; i < 2; ++i) {
            const Vector3 p = circles[i]->transform().position();
            xs[i].push_back(p.x);
            ASSERT_FLOAT_EQ(p.y, i == 0 ? -kY : kY) << "frame " << frame;
        }
        // Mirror images of each other, the second a frame ahead: it starts on its rest frame.
        ASSERT_NEAR(xs[1].back(), -xs[0].back(), step + 1e-4f) << "frame " << frame;
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "circle " << i);
        const std::vector<float>& x = xs[i];
        EXPECT_FLOAT_EQ(*std::max_element(x.begin(), x.end()), 0.5f * kX);
        EXPECT_FLOAT_EQ(*std::min_element(x.begin(), x.end()), -0.5f * kX);
        // Every stay at an end lasts the arrival frame and one resting frame, no more.
        for (float end : {0.5f * kX, -0.5f * kX}) {
            // The tolerance is far below one frame's travel of 0.0083, so a circle a single step
            // away from the end does not count as being there.
            const auto at = [end](float v) { return std::fabs(v - end) < 1e-4f; };
            int stays = 0;
            // The bounds keep x[f - 1] and x[f + 2] inside the recording; a stay cut off by its
            // end is not judged.
            for (size_t f = 1; f + 2 < x.size(); ++f) {
                // Only the first frame of a stay passes: at the end now, but not the frame before.
                // The starting position is therefore no arrival.
                if (!at(x[f]) || at(x[f - 1])) continue;
                ++stays;
                EXPECT_TRUE(at(x[f + 1])) << "frame " << f;
                EXPECT_FALSE(at(x[f + 2])) << "frame " << f;
            }
            // The 2000 frames are about 33 s. Circle 0 reaches the left end near 7 s and 21 s and
            // the right end near 14 s and 28 s, which gives two stays each.
            EXPECT_GE(stays, 2) << end;
        }
    }
    // A crossing of 3.5 units at 0.5 units a second takes 7 s.
    const auto left = std::find_if(xs[0].begin(), xs[0].end(),
                                   [](float v) { return std::fabs(v + 0.5f * kX) < 1e-4f; });
    // The index of the first frame at the left end, times the frame length, is the travel time. If
    // the end were never reached, the index would be 2000 and the time 33 s, which fails.
    EXPECT_NEAR(static_cast<float>(left - xs[0].begin()) * kFrame, 7.0f, 0.1f);
}

TEST_F(ObstacleTest, NothingMovesWhileLoadingOrPausedOrFixed) {
    // Each case has exactly one reason to stand still, so a failure points at the condition that
    // was ignored.
    struct Case {
        bool loading, paused;
        Move move;
    };
    const Case cases[] = {{true, false, Move::HorizontalMove},
                          {false, true, Move::HorizontalMove},
                          {false, false, Move::FixedPlace}};
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        UseObstacles(2, GameValues::MapFeatureObjs::Circle, c.move);
        CircleMovement* circle = MakeCircle(1, {-0.5f * kX, kY, 0.0f});
        StickMovement* stick = MakeStick(0, {0.5f * kX, -kY, 0.0f}, 200);
        engine::Runtime::Step(kFrame);  // start-up places them
        // The reference is taken after the start-up step, because placing may itself move an
        // obstacle; only what happens later has to leave it in place.
        const Vector3 circleAt = circle->transform().position();
        const Vector3 stickAt = stick->transform().position();
        GameValues.isGameLoading = c.loading;
        GameValues.pause = c.paused;
        for (int i = 0; i < 30; ++i) engine::Runtime::Step(kFrame);
        EXPECT_EQ(circle->transform().position(), circleAt);
        EXPECT_EQ(stick->transform().position(), stickAt);
        // Cleared here because the next case takes its start-up step before it sets its own flags.
        GameValues.isGameLoading = false;
        GameValues.pause = false;
    }
}

// The limits are 4.1 and -4.1, the height of outline point 1, while x must not change at all
// during the 40 s.
TEST_F(ObstacleTest, VerticallyMovingSticksShuttleBetweenTheLastOutlineHeights) {
    UseObstacles(2, GameValues::MapFeatureObjs::Stick, Move::VerticalMove);
    StickMovement* stick = MakeStick(0, {0.5f * kX, -kY, 0.0f}, 200);
    // Both extremes start at 0, between the limits, so neither check can pass unless the stick
    // gets there; the equality also fails if it overshoots.
    float low = 0.0f;
    float high = 0.0f;
    for (int frame = 0; frame < 2400; ++frame) {
        engine::Runtime::Step(kFrame);
        const Vector3 p = stick->transform().position();
        ASSERT_FLOAT_EQ(p.x, 0.5f * kX);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_FLOAT_EQ(low, -kY);
    EXPECT_FLOAT_EQ(high, kY);
}

// With two sticks the room is 3.5 units, from centre to wall: a 6 unit stick shrinks to 3.5 and,
// standing at 1.75, spans 0 to 3.5. A lone stick gets 4.2 units, the outline's half width at y 0,
// and spans -2.1 to 2.1. Shorter sticks are not stretched.
TEST_F(ObstacleTest, AStickLongerThanTheHalfWidthIsShrunkToFitAgainstTheWall) {
    struct Case {
        const char* what;
        int count;
        int pixelsLong;
        bool densityCorrected;
        float drawnLength;   // after fitting
        float x;             // where the first stick stands
        float targetPointX;  // half the table's half width there: the wall to the centre
        bool onePiece = false;
    };
    // The factor is 200 / 100 = 2. The corrected 300 pixel stick grows from 3 to 6 units and must
    // then shrink to 3.5; fitted before the correction it would have seemed short enough.
    GameValues.bgPixelPerUnit = 200.0f;  // a density correction doubles what carries it
    const Case cases[] = {
        {"two long sticks fit between the wall at 3.5 and the centre", 2, 600, false, kX, 0.5f * kX,
         -0.5f * kX},
        {"a short stick keeps its length", 2, 300, false, 3.0f, 0.5f * kX, -0.5f * kX},
        {"a lone stick fits the centre line's half width and stands at 0", 1, 600, false, 4.2f,
         0.0f, -2.1f},
        {"the correction is counted before fitting", 2, 300, true, kX, 0.5f * kX, -0.5f * kX},
        {"a one-piece stick drawn across fits too", 2, 600, false, kX, 0.5f * kX, -0.5f * kX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Reset();
        UseObstacles(c.count, GameValues::MapFeatureObjs::Stick, Move::HorizontalMove);
        StickMovement* stick = MakeStick(0, {c.count == 1 ? 0.0f : 0.5f * kX, 0.0f, 0.0f},
                                         c.pixelsLong, c.densityCorrected);
        engine::Runtime::Step(kFrame);
        // The image is looked up on a child named "Stick" in each case, the one-piece stick
        // included. MakeStick gives that one no such child, so it has to exist once the first step
        // is done.
        const auto* image =
            stick->transform().Find("Stick")->gameObject().GetComponent<engine::SpriteRenderer>();
        // The bounds are in world space, so they include the quarter turn and the fitted scale,
        // and their x is the length across the table.
        EXPECT_NEAR(image->bounds().size().x, c.drawnLength, 1e-4f);
        // Looser than the other checks, since horizontal movement is already on during the step
        // just taken.
        EXPECT_NEAR(stick->transform().position().x, c.x, 1e-2f);
        EXPECT_NEAR(stick->targetPointX, c.targetPointX, 1e-4f);
    }
}

// A sign of 0 stands for no rotation at all; otherwise only the direction is fixed, not the speed.
struct SpinCase {
    const char* what;
    Spin option;
    int state;
    bool paused;
    int sign;  // of the angular velocity after a second
};

// GoogleTest finds this overload through the argument's namespace and prints the description
// instead of the raw bytes of the struct.
void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.what;
}

// ObstacleTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StickSpinTest : public ObstacleTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(StickSpinTest, SticksSpinByTheirStateAndOnlyWhenSpinIsOn) {
    const SpinCase& c = GetParam();
    UseObstacles(1, GameValues::MapFeatureObjs::Stick, Move::FixedPlace, c.option);
    StickMovement* root = MakeStick(0, {0.0f, 0.0f, 0.0f}, 200);
    Stick* stick = root->gameObject().GetComponentInChildren<Stick>();
    // State and pause are both set before the first step, so the stick gets no torque under other
    // settings.
    stick->stickSpinState = c.state;
    GameValues.pause = c.paused;
    for (int i = 0; i < 60; ++i) engine::Runtime::Step(kFrame);
    const float spin = stick->rb->angularVelocity();
    if (c.sign == 0) {
        EXPECT_FLOAT_EQ(spin, 0.0f);
    } else {
        // Multiplying by the expected sign lets one check serve both directions: -30 times -1 is
        // 30. The threshold of 1 rules out a mere drift around zero.
        EXPECT_GT(spin * static_cast<float>(c.sign), 1.0f);
    }
    // Pinned: the stick turns on the spot.
    const Vector3 p = stick->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    States, StickSpinTest,
    ::testing::Values(SpinCase{"state 1 turns positive", Spin::ClockwiseSpin, 1, false, 1},
                      SpinCase{"state 2 turns the other way", Spin::ClockwiseSpin, 2, false, -1},
                      SpinCase{"spin off never turns", Spin::SpinOff, 1, false, 0},
                      SpinCase{"paused never turns", Spin::ClockwiseSpin, 1, true, 0}),
    [](const testing::TestParamInfo<SpinCase>& info) {
        // Test names may hold only letters, digits and underscores, so the index is used and the
        // description is left to PrintTo.
        return "Case" + std::to_string(info.index);
    });

TEST_F(ObstacleTest, ASpinningStickGetsNoTorqueAboveItsLimit) {
    UseObstacles(1, GameValues::MapFeatureObjs::Stick, Move::FixedPlace, Spin::ClockwiseSpin);
    Stick* stick =
        MakeStick(0, {0.0f, 0.0f, 0.0f}, 200)->gameObject().GetComponentInChildren<Stick>();
    stick->eulerAngleVelocity = 4000.0f;  // reaches the limit within a second
    float fastest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        engine::Runtime::Step(kFrame);
        // The magnitude is compared because this test does not fix the direction of the spin.
        fastest = std::max(fastest, std::fabs(stick->rb->angularVelocity()));
    }
    // Shows that the limit was really approached; without this a stick that hardly turned would
    // pass the upper bound.
    EXPECT_GT(fastest, stick->angularVelocityLimit - 1.0f);
    // One step's torque past the limit at most.
    EXPECT_LT(fastest, stick->angularVelocityLimit + 60.0f);
}

// Two portals under their parent and a puck with the puck's own component.
class PortalTest : public ObstacleTest {
protected:
    // The base SetUp has to run first: it resets the runtime, which must happen before the portals
    // and the puck are created.
    void SetUp() override {
        ObstacleTest::SetUp();
        GameValues.gameMode = 1;  // the puck keeps the look it has
        GameObject* parent = GameObject::Create("PortalParent");
        const Vector3 at[] = {{2.0f, -3.0f, 0.0f}, {-2.0f, 3.0f, 0.0f}};
        for (int i = 0; i < 2; ++i) {
            GameObject* p = GameObject::Create("Portal");
            p->transform().SetParent(&parent->transform());
            p->transform().SetPosition(at[i]);
            auto* ring = p->AddComponent<engine::CircleCollider2D>();
            ring->SetRadius(0.5f);
            // A trigger reports the overlap without pushing back, so the puck can enter the ring
            // instead of bouncing off it.
            ring->SetIsTrigger(true);
            // The ids follow the positions: 0 is the portal at (2, -3) and 1 the one at (-2, 3).
            p->AddComponent<Portal>()->id = i;
        }
        puck = MakeBall("Puck");
    }

    // Only a name that begins with "Puck" gets the puck's component; for any other name the result
    // is null. Each call also points `body` at the new ball, so Launch and the position checks
    // then refer to the latest one made.
    PuckScript* MakeBall(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        body = o->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        return name.rfind("Puck", 0) == 0 ? o->AddComponent<PuckScript>() : nullptr;
    }

    void Launch(Vector2 from, Vector2 velocity) {
        body->SetPosition(from);
        body->SetVelocity(velocity);
    }

    // Frames stepped until `done` holds; -1 when it never does.
    int StepsUntil(const std::function<bool()>& done, int maxFrames = 120) {
        // The condition is tested before each step, so one that already holds gives 0 without
        // stepping. Callers assert a result of at least 0, which turns -1 into a failure.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            engine::Runtime::Step(kFrame);
        }
        return -1;
    }

    PuckScript* puck = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

// The radii 0.5 and 0.3 touch at a distance of 0.8, so the puck meets portal 0 at y -3.8. From
// -4.5 at 3 units a second that takes about 14 frames. The puck's teleportID then names the portal
// it came out of, and -1 means none.
TEST_F(PortalTest, AMovingPuckComesOutOfTheOtherPortalWithItsVelocity) {
    Launch({2.0f, -4.5f}, {0.0f, 3.0f});
    ASSERT_GE(StepsUntil([&] { return puck->teleportID != -1; }), 0);
    EXPECT_EQ(puck->teleportID, 1);
    EXPECT_NEAR(body->position().x, -2.0f, 1e-4f);
    // The puck covers 0.05 units a frame, so the tolerance allows for two frames of travel around
    // the portal's centre.
    EXPECT_NEAR(body->position().y, 3.0f, 0.1f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 3.0f, 1e-4f);

    // Inside portal 1 it is not sent back; once out, the portal lets go of it.
    engine::Runtime::Step(kFrame);
    EXPECT_NEAR(body->position().x, -2.0f, 1e-4f);
    ASSERT_GE(StepsUntil([&] { return puck->teleportID == -1; }), 0);
    // The puck clears the ring at 3 + 0.8 = 3.8; the bound sits two frames of travel below that.
    EXPECT_GT(body->position().y, 3.7f);

    // Coming back into portal 1 now sends it to portal 0.
    body->SetVelocity({0.0f, -3.0f});
    ASSERT_GE(StepsUntil([&] { return puck->teleportID != -1; }), 0);
    EXPECT_EQ(puck->teleportID, 0);
    EXPECT_NEAR(body->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -3.0f, 1e-4f);
}

// The puck lies right on portal 0's centre, so the overlap is certain and only the missing
// velocity keeps it there.
TEST_F(PortalTest, ARestingPuckIsNotTeleported) {
    Launch({2.0f, -3.0f}, {0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) engine::Runtime::Step(kFrame);
    EXPECT_EQ(puck->teleportID, -1);
    EXPECT_NEAR(body->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body->position().y, -3.0f, 1e-5f);
}

TEST_F(PortalTest, OnlyThePuckTravels) {
    // The null result is ignored; what counts is that `body` now belongs to the ball. The puck
    // itself stays where it was created, away from the ball's path.
    MakeBall("Ball");
    Launch({2.0f, -4.5f}, {0.0f, 3.0f});
    // Half a second covers about 1.5 units, well past the contact with the ring at y -3.8. A
    // teleport would have set x to -2.
    for (int i = 0; i < 30; ++i) engine::Runtime::Step(kFrame);
    EXPECT_NEAR(body->position().x, 2.0f, 1e-4f);
    EXPECT_GT(body->position().y, -3.0f);
}

// The factor is the expected growth, background density over mask density with the layout's own
// reduction included.
struct SizeCase {
    const char* what;
    int layout;
    int variation;
    float bg, mask;
    float factor;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.what;
}

class SetPrefabSizeTest : public ObstacleTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SetPrefabSizeTest, ObstaclesFollowTheBackgroundDensity) {
    const SizeCase& c = GetParam();
    GameValues.mapDataIndex = c.layout;
    GameValues.SetObstacleVariation(c.variation);
    GameValues.bgPixelPerUnit = c.bg;
    GameValues.bgMaskPixelPerUnit = c.mask;

    GameObject* circle = GameObject::Create("Circle(Clone)");
    circle->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* collider = circle->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(0.5f);
    // The circle is active, so it is sized as soon as the component is added and can be checked
    // without stepping a frame.
    circle->AddComponent<SetPrefabSize>();
    EXPECT_FLOAT_EQ(circle->transform().localScale().x, 0.5f * c.factor);
    // The scale grows on all axes, z included: it starts at 1 and so ends at the factor itself,
    // while x starts at 0.5.
    EXPECT_FLOAT_EQ(circle->transform().localScale().z, c.factor);
    // The collider follows the scale, so circle and collider keep their proportion.
    EXPECT_FLOAT_EQ(collider->radius(), 0.5f);

    // Shown again (a hidden obstacle revealed): sized once, not twice.
    circle->SetActive(false);
    circle->SetActive(true);
    EXPECT_FLOAT_EQ(circle->transform().localScale().x, 0.5f * c.factor);

    GameObject* sparks = GameObject::Create("Sparks");
    // Inactive until the start size and the radius are set, because activation is what triggers
    // the sizing and it must find the final values.
    sparks->SetActive(false);
    auto* emitter = sparks->AddComponent<engine::ParticleSystem>();
    emitter->main.startSize = engine::MinMaxCurve(0.3f);
    auto* ring = sparks->AddComponent<engine::CircleCollider2D>();
    ring->SetRadius(0.5f);
    sparks->AddComponent<SetPrefabSize>();
    sparks->SetActive(true);
    // For an emitter the values themselves are multiplied: at factor 2 a start size of 0.3 becomes
    // 0.6 and the ring's radius 0.5 becomes 1.
    EXPECT_FLOAT_EQ(emitter->main.startSize.constant, 0.3f * c.factor);
    EXPECT_FLOAT_EQ(ring->radius(), 0.5f * c.factor);  // an emitter keeps its scale
    EXPECT_EQ(sparks->transform().localScale(), Vector3::one());
}

// The density ratio 100 / 50 gives 2, and layout 14 with variation 3 takes 0.8 of that, 1.6. The
// third row has a ratio of 1, so a result of 0.8 would reveal the reduction being applied to
// variation 4. Densities of 0 give no ratio, and the factor stays 1.
INSTANTIATE_TEST_SUITE_P(
    Densities, SetPrefabSizeTest,
    ::testing::Values(SizeCase{"twice the mask's density doubles", 2, 3, 100.0f, 50.0f, 2.0f},
                      SizeCase{"layout 14's fixed circles are smaller", 14, 3, 100.0f, 50.0f, 1.6f},
                      SizeCase{"moving circles on layout 14 are not", 14, 4, 100.0f, 100.0f, 1.0f},
                      SizeCase{"unknown densities leave the size", 2, 3, 0.0f, 0.0f, 1.0f}),
    [](const testing::TestParamInfo<SizeCase>& info) {
        return "Case" + std::to_string(info.index);
    });

// The factor is 150 / 100 = 1.5. A pair of constants scales from 0.4 and 0.8 to 0.6 and 1.2. A
// curve keeps its shape and has its multiplier scaled, from 2 to 3, but a curve that starts at 0
// keeps its multiplier.
TEST_F(ObstacleTest, EmitterSizesScaleByTheirKind) {
    GameValues.bgPixelPerUnit = 150.0f;
    GameValues.bgMaskPixelPerUnit = 100.0f;
    struct Case {
        engine::MinMaxCurve size;
        engine::MinMaxCurve expected;
    };
    // The two curves differ only in their first value, 1 or 0, which decides whether the
    // multiplier is scaled.
    const engine::AnimationCurve rising = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    const engine::AnimationCurve fromZero = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    const Case cases[] = {
        {engine::MinMaxCurve(0.4f, 0.8f), engine::MinMaxCurve(0.6f, 1.2f)},
        {engine::MinMaxCurve(2.0f, rising), engine::MinMaxCurve(3.0f, rising)},
        {engine::MinMaxCurve(2.0f, fromZero), engine::MinMaxCurve(2.0f, fromZero)},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Sparks");
        o->SetActive(false);
        auto* emitter = o->AddComponent<engine::ParticleSystem>();
        emitter->main.startSize = c.size;
        o->AddComponent<SetPrefabSize>();
        o->SetActive(true);
        const engine::MinMaxCurve& got = emitter->main.startSize;
        // All three numbers are compared for each kind, so those a kind does not use must still
        // match a freshly built curve's.
        EXPECT_FLOAT_EQ(got.constantMin, c.expected.constantMin);
        EXPECT_FLOAT_EQ(got.constantMax, c.expected.constantMax);
        EXPECT_FLOAT_EQ(got.curveMultiplier, c.expected.curveMultiplier);
    }
}

// With its centre at (10, 20) and a size of 200 by 100, the frame runs from x -90 to 110 and from
// y -30 to 70. The line starts at the top, 10 units in from the left edge at x -80, goes to the
// bottom left corner and ends at the bottom right one.
TEST(PositionLineRendererTest, TheLineTracesTheLeftAndBottomEdges) {
    // This test uses no fixture, so it resets the runtime itself, before and after.
    engine::Runtime::Reset();
    GameObject* o = GameObject::Create("Frame");
    auto& rect = engine::RectTransform::Of(*o);
    rect.anchoredPosition = {10.0f, 20.0f};
    rect.sizeDelta = {200.0f, 100.0f};
    auto* line = o->AddComponent<engine::LineRenderer>();
    o->AddComponent<PositionLineRenderer>();
    engine::Runtime::Step(kFrame);
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(0), Vector3(10.0f - 100.0f + 10.0f, 70.0f, 0.0f));
    EXPECT_EQ(line->GetPosition(1), Vector3(-90.0f, -30.0f, 0.0f));
    EXPECT_EQ(line->GetPosition(2), Vector3(110.0f, -30.0f, 0.0f));
    engine::Runtime::Reset();
}

}  // namespace
}  // namespace game
