/*
 * Runs tweens and sequences through simulated frames and checks the values they write, the
 * callbacks they fire and when they stop being active. Tests start a tween on the fixture's float
 * or on a GameObject, advance time with Frames, and then read the value and the recorded events.
 * Easing curves are checked first, against formulas kept here. Tweens, objects and time belong to
 * a global runtime, so the fixture resets it around each test. Parameterised fixtures run one test
 * body over several eases, frame rates, loop types or ways of stopping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

// At this step 60 frames are one second, so Frames(30) reads as half a second throughout.
constexpr double kFrame = 1.0 / 60.0;

void Frames(int count) {
    for (int i = 0; i < count; ++i) Runtime::Step(kFrame);
}

// For positions reached part way, where rounding is expected. Final values are mostly compared
// with EXPECT_EQ, since a finished tween must land exactly on its target.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tweens made here capture this fixture or locals of the test by reference. The reset in
// TearDown drops those still running, and it does so without firing callbacks, as
// WorldResetKillsEveryTweenWithoutCallbacks checks.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // A fixed seed makes random numbers repeat from run to run.
        Random::InitState(7);
    }
    void TearDown() override { Runtime::Reset(); }

    // A float the tweens under test drive, with the callbacks they fired, in order.
    float value = 0.0f;
    std::vector<std::string> events;
    // Linear easing keeps the value proportional to time, so expected numbers can be worked out by
    // hand: ValueTo(10, 1) from 0 stands at 5 after 30 frames. All tweens made here write the same
    // float.
    Tween ValueTo(float to, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    // The text is captured by copy, so the callback stays valid after the argument is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }
};

// ---- easing ---------------------------------------------------------------------------------

// The textbook curves, written out independently of the library behind Evaluate.
double Bounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    // The pieces meet without a jump: at t = 1 / d this one gives 0.25 + 0.75 = 1, just where the
    // first ends. For t = 0.5 it gives 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625.
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

// Works in double, so its own rounding stays far below the tolerances used against the float
// results.
double Standard(Ease ease, double t) {
    const double pi = 3.14159265358979323846;
    // c3 is c1 + 1 so that InBack ends on c3 - c1 = 1.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
    // The ends are answered before the switch because some formulas miss them slightly: InElastic
    // works out to about -0.0005 at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The two halves meet at 0.5: the first gives 2 * 0.25 and the second 1 - 1 / 2. The
            // other in-out curves are split at the same point.
            return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InBounce:
            // The same curve turned about its centre: at t = 0.5 it gives 1 - 0.765625 = 0.234375.
            return 1 - Bounce(1 - t);
        case Ease::OutBounce:
            return Bounce(t);
        case Ease::InOutBounce:
            // Each half holds a whole bounce at half size. At t = 0.75 the second half gives (1 +
            // Bounce(0.5)) / 2 = 0.8828125.
            return t < 0.5 ? (1 - Bounce(1 - 2 * t)) / 2 : (1 + Bounce(2 * t - 1)) / 2;
        case Ease::InElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
    }
    // NaN fails every EXPECT_NEAR, so an ease that is put in the test list but has no case above
    // can't pass unnoticed.
    return std::numeric_limits<double>::quiet_NaN();
}

class EaseCurve : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseCurve, MatchesTheStandardCurveWithExactEnds) {
    const Ease ease = GetParam();
    // These four points are held to a tolerance ten times tighter than the sweep below.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        EXPECT_NEAR(Evaluate(ease, t), Standard(ease, t), 1e-5) << "t = " << t;
    }
    // Every branch of the piecewise curves (bounce has four) is crossed by this sweep.
    for (int k = 0; k <= 40; ++k) {
        const float t = static_cast<float>(k) / 40.0f;
        EXPECT_NEAR(Evaluate(ease, t), Standard(ease, t), 1e-4) << "t = " << t;
    }
    // Exact equality, because a tween relies on the curve's end to land on its target. Input
    // outside 0 to 1 is clamped to the nearer end.
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
}

// Indexed by the numeric value of the ease, so the order must follow the enum and a new ease needs
// its name here. The names become part of the test names, which have to be unique and free of
// spaces.
const char* const kEaseNames[] = {
    "Linear",    "InSine",      "OutSine",    "InOutSine",  "InQuad",      "OutQuad",   "InOutQuad",
    "InCubic",   "OutCubic",    "InOutCubic", "InBack",     "OutBack",     "InOutBack", "InBounce",
    "OutBounce", "InOutBounce", "InElastic",  "OutElastic", "InOutElastic"};

INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseCurve,
    ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                      Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                      Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack,
                      Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::InElastic,
                      Ease::OutElastic, Ease::InOutElastic),
    [](const auto& info) { return std::string(kEaseNames[static_cast<int>(info.param)]); });

TEST(EaseShape, BounceAndElasticHitTheirLandmarks) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBounce, 0.5f), 0.765625f);
    float highest = 0.0f;
    // Samples 0.01 to 0.99 and leaves out the ends, where the curve is exactly 0 or 1.
    for (int k = 1; k < 100; ++k)
        highest = std::max(highest, Evaluate(Ease::OutElastic, k / 100.0f));
    EXPECT_GT(highest, 1.03f);  // it overshoots, then settles on exactly 1
    // By the formula in Standard this is 1 - 2.70158 * 0.027 + 1.70158 * 0.09, about 1.08.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

// ---- single tweens --------------------------------------------------------------------------

// Frame rates whose float frame times add up just past a second (1/60) or just short of it.
class MoveAtFrameRate : public TweenTest, public ::testing::WithParamInterface<int> {};

TEST_P(MoveAtFrameRate, ReachesItsTargetExactlyAtTheDuration) {
    const int fps = GetParam();
    GameObject* puck = GameObject::Create("puck");
    puck->transform().SetPosition({1.1f, 0.3f, 2.3f});
    const Vector3 target{3.7f, -1.9f, 0.7f};  // plain a + (b - a) * 1 misses these by an ulp
    Tween move = Tweens::Move(puck->transform(), target, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnUpdate(Note("update"))
                     .OnComplete(Note("complete"));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_FLOAT_EQ(move.Duration(), 1.0f);

    const auto frames = [fps](int n) {
        for (int i = 0; i < n; ++i) Runtime::Step(1.0 / fps);
    };
    // The frame rates in use are all even, so this is exactly half the duration and the puck must
    // be at the midpoint: x is (1.1 + 3.7) / 2 = 2.4.
    frames(fps / 2);
    ExpectNear(puck->transform().position(), {2.4f, -0.8f, 1.5f});
    EXPECT_NEAR(move.Elapsed(), 0.5f, 1e-5f);
    EXPECT_EQ(Count("update"), fps / 2);
    EXPECT_EQ(Count("complete"), 0);

    frames(fps - fps / 2);
    // Compared exactly on the last frame of the second. A frame time sum that falls just short
    // must still finish here and not one frame later.
    EXPECT_EQ(puck->transform().position(), target);
    EXPECT_EQ(Count("update"), fps);
    ASSERT_EQ(Count("complete"), 1);
    EXPECT_EQ(events.back(), "complete");  // the last update comes before it
    EXPECT_FALSE(move.IsActive());

    frames(10);
    // One update per frame plus a single complete. The ten extra frames must add nothing.
    EXPECT_EQ(static_cast<int>(events.size()), fps + 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fps, MoveAtFrameRate, ::testing::Values(60, 50, 100));

TEST_F(TweenTest, MoveTargetsTheWorldPositionAndMoveLocalTheLocalOne) {
    GameObject* table = GameObject::Create("table");
    table->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    GameObject* a = table->CreateChild("a");
    GameObject* b = table->CreateChild("b");
    // The table stands at x = 10, so world x 12 for this child is local x 2. The other child is
    // sent to local x 2, and each result is then read in the opposite space.
    Tweens::Move(a->transform(), {12.0f, 1.0f, 0.0f}, 0.5f);
    Tweens::MoveLocal(b->transform(), {2.0f, 1.0f, 0.0f}, 0.5f);
    Frames(30);
    ExpectNear(a->transform().localPosition(), {2.0f, 1.0f, 0.0f});
    ExpectNear(b->transform().position(), {12.0f, 1.0f, 0.0f});
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartIsReadWhenItBegins) {
    GameObject* paddle = GameObject::Create("paddle");
    Tween move = Tweens::Move(paddle->transform(), {2.0f, 0.0f, 0.0f}, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetDelay(0.5f)
                     .OnUpdate(Note("update"));
    Frames(10);
    paddle->transform().SetPosition({1.0f, 0.0f, 0.0f});  // moved by the game during the delay
    // The delay lasts 30 frames and 10 + 19 is 29, so this stops on the last frame before movement
    // may begin.
    Frames(19);
    EXPECT_EQ(paddle->transform().position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Count("update"), 0);
    // Elapsed time doesn't count the delay, although the tween already reports that it is playing.
    EXPECT_EQ(move.Elapsed(), 0.0f);
    EXPECT_TRUE(move.IsPlaying());

    Frames(1 + 15);  // the delay ends, then a quarter second of movement
    // Half way from 1 to 2. Had the start been read when the tween was created, half way from 0 to
    // 2 would give 1 instead.
    ExpectNear(paddle->transform().position(), {1.5f, 0.0f, 0.0f});
    Frames(15);
    EXPECT_EQ(paddle->transform().position(), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_FALSE(move.IsActive());
}

// Eight frames are 0.1333 s of a 0.5 s loop, a share of 0.2667. Restart climbs again from 0 and
// shows that share, while Yoyo runs back from 1 and shows 1 - 0.2667 = 0.7333, ending the second
// loop at 0.
struct LoopCase {
    const char* name;
    LoopType type;
    float eightFramesIntoLoopTwo;
    float atEnd;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, RepeatThenCompleteOnce) {
    const LoopCase& c = GetParam();
    ValueTo(1.0f, 0.5f).SetLoops(2, c.type).OnComplete(Note("complete"));
    Frames(30 + 8);
    EXPECT_NEAR(value, c.eightFramesIntoLoopTwo, 1e-3f);
    EXPECT_EQ(Count("complete"), 0);
    // Brings the total to 60 frames, the exact end of two loops. OnComplete belongs to the whole
    // tween and must not fire between loops.
    Frames(22);
    EXPECT_EQ(value, c.atEnd);
    EXPECT_EQ(Count("complete"), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 0.2667f, 1.0f},
                                           LoopCase{"Yoyo", LoopType::Yoyo, 0.7333f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopsKeepGoingAndReportAnInfiniteDuration) {
    Tween pulse = ValueTo(1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
    // Ten seconds, or 40 loops of a quarter second, none of which may end the tween.
    Frames(600);
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_TRUE(std::isinf(pulse.Duration()));
    // Passing false leaves the loops out and gives the length of one.
    EXPECT_FLOAT_EQ(pulse.Duration(false), 0.25f);
    pulse.Complete();  // ends the loop it is in
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_FALSE(pulse.IsActive());
}

// ---- control --------------------------------------------------------------------------------

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas can't capture. The KillAll cases ignore the handle
    // and act on every tween.
    void (*stop)(Tween&);
    float value;  // after stopping at half way
    int completes;
};

class TweenStop : public TweenTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TweenStop, StopsWhereAskedAndFiresOnCompleteAtMostOnce) {
    const StopCase& c = GetParam();
    Tween tween = ValueTo(10.0f, 1.0f).OnComplete(Note("complete"));
    Frames(30);
    c.stop(tween);
    EXPECT_NEAR(value, c.value, 1e-4f);
    EXPECT_EQ(Count("complete"), c.completes);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    c.stop(tween);  // a second stop on a dead tween does nothing
    // Runs well past the time the tween would have ended, so a late step or callback would show.
    Frames(60);
    EXPECT_NEAR(value, c.value, 1e-4f);
    EXPECT_EQ(Count("complete"), c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TweenStop,
    ::testing::Values(StopCase{"Complete", [](Tween& t) { t.Complete(); }, 10.0f, 1},
                      StopCase{"Kill", [](Tween& t) { t.Kill(); }, 5.0f, 0},
                      StopCase{"KillCompleting", [](Tween& t) { t.Kill(true); }, 10.0f, 1},
                      StopCase{"KillAll", [](Tween&) { Tweens::KillAll(); }, 5.0f, 0},
                      StopCase{"KillAllCompleting", [](Tween&) { Tweens::KillAll(true); }, 10.0f,
                               1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompleteDuringTheDelayReadsTheStartAndLandsOnTheEnd) {
    value = 4.0f;
    // The delay is still running when Complete is called, so the start hasn't been read yet.
    // Complete has to read 4 first and then add the relative 2, which lands on 6.
    Tween tween = ValueTo(2.0f, 1.0f).SetDelay(1.0f).SetRelative().OnComplete(Note("complete"));
    Frames(5);
    tween.Complete();
    EXPECT_EQ(value, 6.0f);
    EXPECT_EQ(Count("complete"), 1);
}

TEST_F(TweenTest, PauseFreezesAndPlayResumes) {
    Tween tween = ValueTo(1.0f, 1.0f);
    Frames(15);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // A paused tween isn't playing but is still active, which sets it apart from a killed one.
    EXPECT_TRUE(tween.IsActive());
    const float frozen = value;
    Frames(30);
    EXPECT_EQ(value, frozen);
    tween.Play();
    Frames(15);
    // 15 frames before the pause and 15 after make half a second. The 30 paused frames must not be
    // caught up.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillByIdAndByTargetStopOnlyTheirTweens) {
    GameObject* left = GameObject::Create("left");
    GameObject* right = GameObject::Create("right");
    // Tweens made from a transform take the object's lifetime as their target without SetTarget,
    // which is how Kill finds both below.
    Tween l1 = Tweens::Move(left->transform(), {1, 0, 0}, 1.0f);
    Tween l2 = Tweens::Scale(left->transform(), 2.0f, 1.0f);
    // This tween and the next share an id but not a target, so killing by id has to reach across
    // targets.
    Tween r = Tweens::Move(right->transform(), {1, 0, 0}, 1.0f).SetId("glow");
    Tween v = ValueTo(1.0f, 1.0f).SetId("glow");
    Tween other = ValueTo(1.0f, 1.0f).SetId("other");

    EXPECT_EQ(Tweens::Kill(left->lifetime()), 2);
    EXPECT_FALSE(l1.IsActive());
    EXPECT_FALSE(l2.IsActive());
    EXPECT_TRUE(r.IsActive());
    EXPECT_EQ(Tweens::Kill("glow"), 2);
    EXPECT_FALSE(r.IsActive());
    EXPECT_FALSE(v.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // One tween without a target is still active here. An empty target must match nothing rather
    // than every tween that has none.
    EXPECT_EQ(Tweens::Kill(std::weak_ptr<const void>{}), 0);
}

// ---- frame loop and callbacks ---------------------------------------------------------------

TEST_F(TweenTest, KillAllInsideOnCompleteStopsEveryOtherTween) {
    float b = 0.0f;
    float late = 0.0f;
    Tween lateTween;
    // Created before the others and stepped first, so by the time it completes on frame 30 the
    // float tween has been stepped 29 times.
    ValueTo(1.0f, 0.5f).OnComplete([&] {
        events.push_back("first complete");
        EXPECT_EQ(Tweens::KillAll(), 3);  // itself, the float tween and the sequence
        // Made in a tween callback: it moves from the next frame on.
        lateTween = Tweens::To([&] { return late; }, [&](float x) { late = x; }, 1.0f, 1.0f)
                        .SetEase(Ease::Linear);
    });
    Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate(Note("b update"))
        .OnComplete(Note("b complete"));
    Sequence seq = Tweens::CreateSequence();
    seq.AppendInterval(0.6f).AppendCallback(Note("sequence callback")).OnComplete(Note("seq done"));

    Frames(30);
    EXPECT_EQ(Count("first complete"), 1);
    EXPECT_EQ(Count("b update"), 29);  // killed before its step of that frame
    // The replacement tween was made during frame 30 and hasn't moved yet. It is also the one
    // active tween counted below.
    EXPECT_EQ(late, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_FALSE(seq.IsActive());

    // Long enough to pass the sequence callback due at 0.6 s and the end of the float tween at 1
    // s, neither of which may fire.
    Frames(60);
    EXPECT_EQ(Count("b update"), 29);
    EXPECT_EQ(Count("b complete"), 0);
    EXPECT_EQ(Count("sequence callback"), 0);
    EXPECT_EQ(Count("seq done"), 0);
    EXPECT_NEAR(late, 1.0f, 1e-4f);
    EXPECT_EQ(Count("first complete"), 1);
}

TEST_F(TweenTest, CallbacksMayKillOrReplaceTheirOwnTween) {
    // Declared before it is assigned, because the callback refers to the handle by reference.
    Tween self;
    self = ValueTo(1.0f, 1.0f).OnUpdate([&] {
        if (value > 0.25f) self.Kill();
    });
    self.OnComplete(Note("complete"));
    float other = 0.0f;
    Tween chained;
    chained =
        Tweens::To([&] { return other; }, [&](float x) { other = x; }, 1.0f, 0.1f).OnComplete([&] {
            chained = Tween();  // drops the last handle while its own callback runs
            events.push_back("chained complete");
        });
    float skipped = 0.0f;
    Tween skipping;
    skipping = Tweens::To([&] { return skipped; }, [&](float x) { skipped = x; }, 4.0f, 1.0f)
                   .OnUpdate([&] {
                       events.push_back("skipping update");
                       // Complete fires OnUpdate again, which calls Complete a second time. That
                       // nested call must do nothing, or the two would recurse and OnComplete
                       // could fire twice.
                       skipping.Complete();  // re-enters the step it is called from
                   })
                   .OnComplete(Note("skipping complete"));
    Frames(60);
    // The limit is crossed on frame 15 or 16 depending on rounding, giving 0.25 or 0.267, and the
    // tolerance allows for both.
    EXPECT_NEAR(value, 0.25f, 0.02f);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_EQ(Count("chained complete"), 1);
    EXPECT_EQ(skipped, 4.0f);
    EXPECT_EQ(Count("skipping update"), 2);  // the frame's own step, then Complete's
    EXPECT_EQ(Count("skipping complete"), 1);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
    GameObject* puck = GameObject::Create("puck");
    float glow = 0.0f;
    Tween move = Tweens::Move(puck->transform(), {5, 0, 0}, 1.0f).OnComplete(Note("move complete"));
    Tween spin = Tweens::Rotate(puck->transform(), {0, 0, 180}, 1.0f);
    // A paused tween isn't advanced by the frames, so the loss of its target has to be respected
    // when Play is called later.
    spin.Pause();
    Tweens::To([&] { return glow; }, [&](float x) { glow = x; }, 1.0f, 1.0f)
        .SetTarget(puck->lifetime())
        .OnComplete(Note("glow complete"));
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::Scale(puck->transform(), 2.0f, 0.5f))
        .Append(Tweens::Rotate(puck->transform(), {0, 0, 90}, 0.5f))
        .AppendCallback(Note("sequence callback"))
        .OnComplete(Note("sequence complete"));
    Frames(10);
    // Destruction waits for the end of a frame, so the tweens run once more on a living puck.
    Destroy(puck);
    Frames(1);  // the object goes at the end of this frame, after the tweens moved it
    // Direct calls on tweens whose target is gone must neither write to it nor fire callbacks,
    // even when the sequence is asked to include its inner ones.
    move.Complete();
    seq.Complete(true);
    spin.Play();
    Frames(120);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float unscaled = 0.0f;
    ValueTo(1.0f, 1.0f);
    Tweens::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Time::SetTimeScale(1.0f);
    Frames(30);
    // The scaled tween has had 30 running frames and goes on from where it was frozen, while the
    // other has had all 60.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled, 1.0f, 1e-4f);
}

TEST_F(TweenTest, WorldResetKillsEveryTweenWithoutCallbacks) {
    Tween tween = ValueTo(1.0f, 1.0f).OnComplete(Note("complete"));
    Frames(5);
    Runtime::Reset();
    // Handles kept by the caller must notice the reset as well as the global count.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(120);
    EXPECT_TRUE(events.empty());
}

// ---- values ---------------------------------------------------------------------------------

TEST_F(TweenTest, IntTweensRoundAndFloatLambdasStayFloat) {
    int coins = 0;
    std::vector<int> seen;
    Tweens::To([&] { return coins; }, [&](int c) { coins = c; }, 10, 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(coins); });
    value = 1.0f;
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 0, 1.0f)
        .SetEase(Ease::Linear);  // `0` must not turn it into an int tween
    // 10 of 60 frames on the way to 10 is 1.67, and 50 frames is 8.33. The two checks together
    // tell rounding to nearest from always cutting down or always going up.
    Frames(10);
    EXPECT_EQ(coins, 2);  // 1.67 rounds up
    Frames(20);
    // An int tween could show only 0 or 1 here.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(20);
    EXPECT_EQ(coins, 8);  // 8.33 rounds down
    Frames(10);
    EXPECT_EQ(coins, 10);
    EXPECT_EQ(seen.size(), 60u);
}

TEST_F(TweenTest, ColourAndRelativeScaleTweens) {
    GameObject* bar = GameObject::Create("bar");
    bar->transform().SetLocalScale({1, 2, 1});
    Color tint = Color::black();
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color(1, 0.5f, 0, 0), 0.5f)
        .SetEase(Ease::Linear);
    // The single relative number is added to each axis, not multiplied: (1, 2, 1) becomes (2, 3,
    // 2).
    Tweens::Scale(bar->transform(), 1.0f, 0.5f).SetRelative().SetEase(Ease::Linear);
    Frames(15);
    // After half the duration green has gone from 0 to 0.25 and alpha from 1 to 0.5, so alpha is
    // tweened like the other channels.
    EXPECT_NEAR(tint.g, 0.25f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(tint, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(bar->transform().localScale(), Vector3(2, 3, 2));
}

// Pairs a shake with the property it moves, so one test body can serve position, scale and
// rotation.
struct ShakeCase {
    const char* name;
    Tween (*shake)(Transform&);
    Vector3 (*read)(const Transform&);
};

class TweenShake : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(TweenShake, SwingsThenEndsExactlyAtTheStart) {
    GameObject* camera = GameObject::Create("camera");
    // The starting values differ from the defaults, so a shake that ended at zero or at unit scale
    // would fail.
    camera->transform().SetLocalPosition({1.0f, 2.0f, -10.0f});
    camera->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    camera->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    const Vector3 start = GetParam().read(camera->transform());
    GetParam().shake(camera->transform()).OnComplete(Note("complete"));
    float widest = 0.0f;
    // Looks at each of the first 29 of 30 frames and keeps the largest distance, since a swing may
    // pass close to the start on any single frame.
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        widest = std::max(widest, Vector3::Distance(GetParam().read(camera->transform()), start));
    }
    EXPECT_GT(widest, 0.05f);
    Frames(1);
    // Compared exactly, so repeated shakes can't make the object drift.
    EXPECT_EQ(GetParam().read(camera->transform()), start);
    EXPECT_EQ(Count("complete"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenShake,
    ::testing::Values(
        ShakeCase{"Position", [](Transform& t) { return Tweens::ShakePosition(t, 0.5f, 0.3f); },
                  [](const Transform& t) { return t.localPosition(); }},
        ShakeCase{"Scale", [](Transform& t) { return Tweens::ShakeScale(t, 0.5f, 0.3f, 20); },
                  [](const Transform& t) { return t.localScale(); }},
        ShakeCase{"Rotation",
                  [](Transform& t) { return Tweens::ShakeRotation(t, 0.5f, 15.0f, 10, 30.0f); },
                  [](const Transform& t) { return t.localEulerAngles(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sequences ------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlaysAppendJoinIntervalInsertAndCallbackOnTime) {
    GameObject* puck = GameObject::Create("puck");
    Transform& t = puck->transform();
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear))   // 0 .. 1
        .Join(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))        // 0 .. 0.5
        .AppendInterval(0.5f)                                            // 1 .. 1.5
        .AppendCallback(Note("callback"))                                // 1.5
        .Append(Tweens::Move(t, {3, 0, 0}, 1.0f).SetEase(Ease::Linear))  // 1.5 .. 2.5
        .Insert(0.25f, ValueTo(1.0f, 0.5f))                              // 0.25 .. 0.75
        .OnComplete(Note("complete"));
    // Appended parts add up to 1 + 0.5 + 1. The joined and inserted tweens end earlier, and a
    // callback takes no time, so none of them lengthens the total.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // its contents run inside it

    struct Check {
        int frame;
        float x, scale, value;
        int callbacks;
    };
    // At frame 30 the inserted tween is (0.5 - 0.25) / 0.5 = half done. At frame 120 the second
    // move is half way from 1 to 3, which shows that it starts from where the first one ended and
    // not from the position at the time the sequence was built.
    const Check checks[] = {
        {15, 0.25f, 1.5f, 0.0f, 0}, {30, 0.5f, 2.0f, 0.5f, 0}, {60, 1.0f, 2.0f, 1.0f, 0},
        {75, 1.0f, 2.0f, 1.0f, 0},  {90, 1.0f, 2.0f, 1.0f, 1}, {120, 2.0f, 2.0f, 1.0f, 1},
        {150, 3.0f, 2.0f, 1.0f, 1},
    };
    int frame = 0;
    for (const Check& c : checks) {
        Frames(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        EXPECT_NEAR(t.position().x, c.x, 1e-4f);
        EXPECT_NEAR(t.localScale().y, c.scale, 1e-4f);
        EXPECT_NEAR(value, c.value, 1e-4f);
        EXPECT_EQ(Count("callback"), c.callbacks);
        // Adding 0 turns the bool into an int, so complete is expected once on the last check and
        // not before.
        EXPECT_EQ(Count("complete"), 0 + (c.frame == 150));
    }
    EXPECT_EQ(t.position(), Vector3(3, 0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
    Frames(30);
    EXPECT_EQ(events.size(), 2u);
}

// A loop lasts one second, going from 0 to 1 and then from 1 to 2. At 1.25 s Restart is half way
// through the first tween at 0.5, so it has gone back to the original start, while Yoyo is running
// back from 2 and has reached 1.5.
struct SequenceLoopCase {
    const char* name;
    LoopType type;
    float atOneAndAQuarter;  // a quarter into the second loop
    float atEnd;
};

class SequenceLoops : public TweenTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoops, LoopsReplayTheTimelineAndItsCallbacks) {
    const SequenceLoopCase& c = GetParam();
    Sequence seq = Tweens::CreateSequence();
    seq.Append(ValueTo(1.0f, 0.5f))
        .AppendCallback(Note("middle"))
        .Append(ValueTo(2.0f, 0.5f))
        .SetLoops(2, c.type);
    seq.OnComplete(Note("complete"));
    Frames(45);
    EXPECT_NEAR(value, 1.5f, 1e-4f);
    EXPECT_EQ(Count("middle"), 1);
    Frames(30);
    EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-3f);
    // The second loop reaches its middle at frame 90, so 75 frames must not have fired the
    // callback again.
    EXPECT_EQ(Count("middle"), 1);
    Frames(45);
    EXPECT_EQ(value, c.atEnd);
    // The callback fires once in each loop, also when Yoyo passes it backwards.
    EXPECT_EQ(Count("middle"), 2);
    EXPECT_EQ(Count("complete"), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, SequenceLoops,
                         ::testing::Values(SequenceLoopCase{"Restart", LoopType::Restart, 0.5f,
                                                            2.0f},
                                           SequenceLoopCase{"Yoyo", LoopType::Yoyo, 1.5f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompletingASequenceSkipsItsInnerCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        SCOPED_TRACE(withCallbacks ? "with callbacks" : "without");
        // Both passes share the fixture, so events and value are put back to let the second start
        // like the first.
        events.clear();
        value = 0.0f;
        Sequence seq = Tweens::CreateSequence();
        seq.Append(ValueTo(1.0f, 1.0f).OnComplete(Note("inner complete")))
            .AppendCallback(Note("callback"))
            .Append(ValueTo(3.0f, 1.0f))
            .OnComplete(Note("complete"));
        Frames(10);
        seq.Complete(withCallbacks);
        // Completing in the middle of the first tween still has to end on the result of the last
        // one.
        EXPECT_EQ(value, 3.0f);
        // The sequence's own OnComplete fires either way. The flag governs just the callbacks
        // inside it.
        EXPECT_EQ(Count("complete"), 1);
        EXPECT_EQ(Count("callback"), withCallbacks ? 1 : 0);
        EXPECT_EQ(Count("inner complete"), withCallbacks ? 1 : 0);
    }
}

TEST_F(TweenTest, ANestedTweenAnswersToItsSequenceOnly) {
    Tween inner = ValueTo(1.0f, 1.0f);
    Sequence seq = Tweens::CreateSequence();
    seq.Append(inner);
    // Starts capturing after the tween was appended, so the two warnings counted belong to Pause
    // and Kill.
    LogCapture log;
    inner.Pause();
    inner.Kill();
    EXPECT_EQ(Logged(log, LogLevel::Warning), 2);  // both refused, each with a warning
    Frames(30);
    // Half way after 30 frames proves that neither refused call had any effect.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(inner.IsActive());
    seq.Kill();
    // Killing the sequence ends its contents too, and the value then stays where it was.
    EXPECT_FALSE(inner.IsActive());
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
