/*
 * Runs ParticleSystem inside the engine's stepped frame loop and checks its visible results:
 * particle counts, play state, positions, sizes and bounds. A case usually creates an object, adds
 * the component, sets its public main, emission and shape fields, and then steps a fixed number of
 * frames, so the expected values are plain arithmetic on time. The table-driven suites share one
 * fixture that resets the runtime around each test and can silence the default emission. Settings
 * have to be in place before the first step, because that step already simulates with them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// At 60 steps per second a frame count divided by 60 is the simulated time: Frames(30) is half a
// second and Frames(90) one and a half.
void Frames(int count) {
    for (int i = 0; i < count; ++i) Runtime::Step(kFrame);
}

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is global state, so it is reset before as well as after each test; objects
        // left from an earlier test would otherwise be stepped along. The fixed seed makes random
        // choices repeat from run to run.
        Runtime::Reset();
        Random::InitState(5);
    }
    void TearDown() override { Runtime::Reset(); }

    // A system that emits only what a case asks for, with long-lived particles.
    static void Quiet(ParticleSystem& ps) {
        // Bursts are left alone, so a case can still set them before or after this call. With no
        // speed and a 100 second life, the particles neither drift nor die within the few seconds
        // a case simulates.
        ps.emission.rateOverTime = 0.0f;
        ps.main.startLifetime = 100.0f;
        ps.main.startSpeed = 0.0f;
    }
};

struct EmissionCase {
    const char* name;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    // In seconds, like lifetime; frames below is the length of the simulation in steps.
    float duration;
    bool loop;
    float lifetime;
    int maxParticles;
    int frames;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EmissionCase. Without it a failing case would be printed as raw bytes instead of its name.
std::ostream& operator<<(std::ostream& out, const EmissionCase& c) {
    return out << c.name;
}

// Particles already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Emission : public Particles, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(Emission, RateAndBurstsGiveTheExpectedCount) {
    const EmissionCase& c = GetParam();
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // Quiet must come first: it zeroes the rate and sets the lifetime, and would wipe out the
    // values of the case if it ran after them.
    Quiet(*ps);
    ps->emission.rateOverTime = c.rate;
    ps->emission.bursts = c.bursts;
    ps->main.duration = c.duration;
    ps->main.loop = c.loop;
    ps->main.startLifetime = c.lifetime;
    ps->main.maxParticles = c.maxParticles;
    Frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// Worked counts: 90 frames are 1.5 s, so 10 per second gives 15. The repeated burst fires 5
// particles at 0, 0.2 and 0.4 s, all within 30 frames. A one second loop run for 2.5 s fires its
// burst at 0, 1 and 2 s, so 3 times 4 is 12. For oldParticlesDie, 117 frames are 1.95 s, midway
// between two emissions a tenth of a second apart, so rounding cannot tip the count: those born
// from 1.5 to 1.9 s are still younger than 0.5 s, which makes 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Emission,
    ::testing::Values(
        EmissionCase{"rateOverOneAndAHalfSeconds", 10, {}, 5, true, 100, 1000, 90, 15},
        EmissionCase{"burstNotYetDue", 0, {{0.5f, 20}}, 5, true, 100, 1000, 15, 0},
        EmissionCase{"burstFired", 0, {{0.5f, 20}}, 5, true, 100, 1000, 45, 20},
        EmissionCase{"burstAtTheStart", 0, {{0.0f, 7}}, 5, true, 100, 1000, 1, 7},
        EmissionCase{"repeatedBurst", 0, {{0.0f, 5, 3, 0.2f}}, 5, true, 100, 1000, 30, 15},
        EmissionCase{"burstsRepeatEachLoop", 0, {{0.0f, 4}}, 1, true, 100, 1000, 150, 12},
        EmissionCase{"oneShotStopsEmittingAfterItsDuration", 10, {}, 1, false, 100, 1000, 180, 10},
        EmissionCase{"oldParticlesDie", 10, {}, 5, true, 0.5f, 1000, 117, 5},
        EmissionCase{"capped", 0, {{0.0f, 20}}, 5, true, 100, 8, 10, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, StopEndsEmissionAndLetsParticlesFadeUnlessCleared) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 20.0f;
    Frames(30);
    ASSERT_TRUE(ps->isPlaying());
    const int live = ps->particleCount();
    ASSERT_GT(live, 0);
    // A plain Stop reports not playing at once, although the particles already out go on living.
    // One frame later some remain and none have been added; 40 more frames are 0.67 s, longer than
    // the 0.5 s lifetime, so the last one is gone.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(1);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), live);
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);

    // Play after a Stop emits again, which gives Stop(true) something to remove. Its count is read
    // without a step in between, so the clearing has to be immediate.
    ps->Play();
    Frames(30);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, WithoutPlayOnAwakeNothingHappensUntilPlayButEmitWorksAnyway) {
    GameObject* o = GameObject::Create("fx");
    o->SetActive(false);  // set up before it wakes
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    o->SetActive(true);
    Frames(30);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit adds its particles at once, with no step needed, and does not switch the system to
    // playing.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    Frames(30);
    EXPECT_TRUE(ps->isPlaying());
    // The emission rate is left at its default here, so more than the three emitted by hand shows
    // that Play started it.
    EXPECT_GT(ps->particleCount(), 3);
}

TEST_F(Particles, TemplatesDoNotSimulate) {
    GameObject* prefab = SceneManager::GetActiveScene().CreateTemplate("prefab");
    auto* ps = prefab->AddComponent<ParticleSystem>();
    ps->emission.bursts = {{0.0f, 10}};
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    auto* copy = Instantiate(prefab)->GetComponent<ParticleSystem>();
    Frames(2);
    // At least 10 rather than exactly 10, since the default rate is still on and may add to the
    // burst. The copy took the burst from the template, while the template's own count stays at
    // zero.
    EXPECT_GE(copy->particleCount(), 10);
    EXPECT_EQ(ps->particleCount(), 0);
}

struct StopActionCase {
    const char* name;
    ParticleSystemStopAction action;
    // Whether the object is gone at the end; if it is, active is not looked at.
    bool destroyed;
    bool active;
};

std::ostream& operator<<(std::ostream& out, const StopActionCase& c) {
    return out << c.name;
}

class StopActions : public Particles, public ::testing::WithParamInterface<StopActionCase> {};

// The action needs both conditions. The burst dies at about 0.5 s, but the duration runs to 1 s,
// so nothing may happen before then; the second stretch of frames ends at 75 steps, or 1.25 s.
TEST_P(StopActions, RunOnceTheDurationIsOverAndEveryParticleDied) {
    GameObject* prefab = SceneManager::GetActiveScene().CreateTemplate("Goal_Particle_Effect");
    auto* ps = prefab->AddComponent<ParticleSystem>();
    Quiet(*ps);
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = 0.5f;
    ps->main.stopAction = GetParam().action;
    ps->emission.bursts = {{0.0f, 3}};
    // Held through an ObjectRef because the action may destroy the object during the steps; the
    // reference then tests false, where a raw pointer would be left dangling.
    ObjectRef copy = Instantiate(prefab);
    Frames(30);  // half a second: the burst is alive
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->particleCount(), 3);
    Frames(45);  // past the duration, particles long dead
    EXPECT_EQ(!copy, GetParam().destroyed);
    if (copy) {
        EXPECT_EQ(copy->activeSelf(), GetParam().active);
    }
    // The action belongs to the instance alone: a destroyed template could not be instantiated
    // again.
    EXPECT_FALSE(prefab->isDestroyed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopActions,
    ::testing::Values(StopActionCase{"destroy", ParticleSystemStopAction::Destroy, true, false},
                      StopActionCase{"disable", ParticleSystemStopAction::Disable, false, false},
                      StopActionCase{"none", ParticleSystemStopAction::None, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Sixty frames are 1 s, five times the 0.2 s duration, so a system that treated the end of a loop
// as its stop would have destroyed the object by now. The loop setting stays at its default.
TEST_F(Particles, ALoopingDestroyCopyStaysWhilePlaying) {
    auto* ps = GameObject::Create("loop")->AddComponent<ParticleSystem>();
    ps->main.stopAction = ParticleSystemStopAction::Destroy;
    ps->main.duration = 0.2f;
    ObjectRef ref(&ps->gameObject());
    Frames(60);
    EXPECT_TRUE(ref);
}

struct SpaceCase {
    const char* name;
    ParticleSystemSimulationSpace space;
    float expectedX;
};

std::ostream& operator<<(std::ostream& out, const SpaceCase& c) {
    return out << c.name;
}

class SimulationSpaces : public Particles, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SimulationSpaces, DecideWhetherParticlesFollowTheirObject) {
    GameObject* o = GameObject::Create("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    Quiet(*ps);
    // With no shape and no speed the particle starts exactly at the object, so the centre of the
    // bounds shows the effect of the simulation space alone.
    ps->shape.enabled = false;
    ps->main.simulationSpace = GetParam().space;
    ps->main.startSize = 0.2f;
    // The particle is born while the object is still at the origin, and only then is the object
    // moved. A world particle stays at x = 0, while a local one is carried along to x = 3.
    ps->Emit(1);
    o->transform().SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_NEAR(ps->bounds().center.x, GetParam().expectedX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulationSpaces,
    ::testing::Values(SpaceCase{"world", ParticleSystemSimulationSpace::World, 0.0f},
                      SpaceCase{"local", ParticleSystemSimulationSpace::Local, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct AimCase {
    const char* name;
    Vector3 euler;
    // The expected x and y after the run, which is also the direction, as the particle travels
    // exactly one unit.
    Vector2 direction;
};

std::ostream& operator<<(std::ostream& out, const AimCase& c) {
    return out << c.name;
}

class ConeAim : public Particles, public ::testing::WithParamInterface<AimCase> {};

// A cone points along its local z axis; the full Euler angles (z, x, then y) aim it on the table.
TEST_P(ConeAim, FollowsTheTransformsFullRotation) {
    GameObject* o = GameObject::Create("spark");
    o->transform().SetLocalEulerAngles(GetParam().euler);
    auto* ps = o->AddComponent<ParticleSystem>();
    Quiet(*ps);
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Two units per second over 30 frames is a path of one unit. Zero angle and zero radius take
    // away all spread, so the single particle flies straight along the cone's axis from the
    // object's position.
    ps->main.startSpeed = 2.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 0.0f;
    ps->shape.radius = 0.0f;
    ps->Emit(1);
    Frames(30);
    const Vector3 p = ps->particles().front().position;
    EXPECT_NEAR(p.x, GetParam().direction.x, 1e-3f);
    EXPECT_NEAR(p.y, GetParam().direction.y, 1e-3f);
}

// For angles (-a, 90, -90) the z turn leaves the axis alone, the x turn tips it to (0, sin a, cos
// a) and the y turn swings that to (cos a, sin a, 0). So a = 30 degrees, 0.5235988 radians, ends
// near (0.87, 0.5), and 210 degrees at the opposite point. With no rotation the motion is all
// along z, so x and y stay 0.
INSTANTIATE_TEST_SUITE_P(Cases, ConeAim,
                         ::testing::Values(AimCase{"towardsTheCamera", {0, 0, 0}, {0, 0}},
                                           AimCase{"tippedUp", {-90, 0, 0}, {0, 1}},
                                           AimCase{"alongAContactNormalAt30",
                                                   {-30, 90, -90},
                                                   {std::cos(0.5235988f), std::sin(0.5235988f)}},
                                           AimCase{"alongAContactNormalAt210",
                                                   {-210, 90, -90},
                                                   {std::cos(3.6651914f), std::sin(3.6651914f)}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, GravityModifierPullsDownTheTable) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    Quiet(*ps);
    ps->shape.enabled = false;
    ps->main.gravityModifier = 1.0f;
    ps->Emit(1);
    Frames(60);
    // Half of 9.8 times one second squared is 4.9. Summing the fall in 60 steps is off by up to
    // about 0.08 from that, which the tolerance of 0.2 covers.
    EXPECT_NEAR(ps->particles().front().position.y, -4.9f, 0.2f);
    EXPECT_NEAR(ps->particles().front().position.x, 0.0f, 1e-5f);
}

TEST_F(Particles, StartSizeCurveRunsOverTheDuration) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    Quiet(*ps);
    ps->main.duration = 2.0f;
    // The curve is read at the fraction of the duration that has passed when a particle is born,
    // then multiplied by 3. The burst at 0 s gets size 0. Size grows by 1.5 per second, so the
    // tolerance of 0.05 allows a birth about two frames late.
    ps->main.startSize = MinMaxCurve(3.0f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    ps->emission.bursts = {{0.0f, 1}, {1.0f, 1}};
    // Seventy frames are 1.17 s, enough for the second burst at 1 s but short of the 2 s duration,
    // after which a loop would fire the first one again.
    Frames(70);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_NEAR(ps->particles()[0].startSize, 0.0f, 0.05f);
    EXPECT_NEAR(ps->particles()[1].startSize, 1.5f, 0.05f);  // half way: 0.5 times 3
}

}  // namespace
}  // namespace engine
