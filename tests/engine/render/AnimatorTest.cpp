/*
 * Checks how an Animator turns frame time into clip poses: starting, ending, looping, layers,
 * speed, pause and default state. Clips made by Recording store each t they are given, so a test
 * plays a state, steps some frames of 1/60 s and compares the last sample. That t is a fraction of
 * the clip's length, not seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void Frames(int count) {
    for (int i = 0; i < count; ++i) Runtime::Step(kFrame);
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        object = GameObject::Create("Glow");
        animator = object->AddComponent<Animator>();
    }
    void TearDown() override {
        // One test leaves the time scale at 0, which would freeze scaled time in the tests after
        // it.
        Time::SetTimeScale(1.0f);
        Runtime::Reset();
    }
    // A clip that records every t it is posed at and moves the object along x by t.
    AnimationClip Recording(std::vector<float>& samples, float length, bool loop) {
        // The clip keeps a reference to samples, so the vector must live as long as frames are
        // stepped.
        return {length, loop, [&samples](GameObject& o, float t) {
                    samples.push_back(t);
                    o.transform().SetLocalPosition({t, 0, 0});
                }};
    }

    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayPosesTheStartAtOnceAndRestartsARunningState) {
    std::vector<float> samples;
    animator->AddState("ObstacleGlow", Recording(samples, 1.0f, false));
    animator->Play("ObstacleGlow");
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples.back(), 0.0f);
    EXPECT_EQ(animator->currentState(), "ObstacleGlow");
    Frames(30);
    EXPECT_NEAR(samples.back(), 0.5f, 1e-3f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(object->transform().localPosition().x, 0.5f, 1e-3f);

    animator->Play("ObstacleGlow");
    EXPECT_EQ(samples.back(), 0.0f);
    Frames(1);  // the frame it was played in is not skipped past
    EXPECT_NEAR(samples.back(), 1.0f / 60.0f, 1e-3f);
}

TEST_F(AnimatorTest, OneShotsEndOnTheirLastPoseAndLoopsWrap) {
    std::vector<float> once;
    std::vector<float> looping;
    animator->AddState("Pop", Recording(once, 0.5f, false));
    animator->AddState("Pulse", Recording(looping, 0.5f, true));
    animator->Play("Pop", 0);
    animator->Play("Pulse", 1);
    // 45 frames are 0.75 s, past the end of the 0.5 s clips. The one-shot on layer 0 stops at t =
    // 1 while the loop on layer 1 runs on.
    Frames(45);
    EXPECT_EQ(once.back(), 1.0f);
    EXPECT_FALSE(animator->IsPlaying(0));
    const size_t posed = once.size();
    Frames(10);
    EXPECT_EQ(once.size(), posed);  // an ended state poses no more
    EXPECT_TRUE(animator->IsPlaying(1));
    // After 55 frames the normalized time is about 1.833: it keeps counting whole loops, while the
    // pose only gets the fraction, 0.833.
    EXPECT_NEAR(animator->normalizedTime(1), 55.0f / 60.0f / 0.5f, 1e-3f);
    EXPECT_NEAR(looping.back(), 55.0f / 30.0f - 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, SpeedAndUnscaledTimeDriveTheClock) {
    std::vector<float> samples;
    animator->AddState("Slide", Recording(samples, 1.0f, false));
    animator->speed = 2.0f;
    animator->Play("Slide");
    // 15 frames are 0.25 s, doubled by the speed to 0.5.
    Frames(15);
    EXPECT_NEAR(samples.back(), 0.5f, 1e-3f);

    Time::SetTimeScale(0.0f);  // a paused game
    Frames(6);
    EXPECT_NEAR(samples.back(), 0.5f, 1e-3f);
    animator->useUnscaledTime = true;
    Frames(6);
    // Six unscaled frames add 0.1 * 2 = 0.2 to the 0.5 reached earlier. The paused frames are not
    // made up for.
    EXPECT_NEAR(samples.back(), 0.7f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStatesAreReportedAndChangeNothing) {
    std::vector<float> samples;
    animator->AddState("Idle", Recording(samples, 1.0f, true));
    animator->Play("Idle");
    LogCapture log;
    animator->Play("Group Text Left Out");
    EXPECT_EQ(Logged(log, LogLevel::Warning, "Group Text Left Out"), 1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->currentState(3), "");
}

TEST_F(AnimatorTest, TheDefaultStateStartsOverWhenTheObjectIsShownAgain) {
    std::vector<float> samples;
    // Hidden first, so that the default state is already set when the object becomes active and
    // starts it.
    object->SetActive(false);
    animator->AddState("CoinPopupAnim", Recording(samples, 1.0f, false));
    animator->defaultState = "CoinPopupAnim";
    object->SetActive(true);
    // No frame has run yet, so this pose comes from the activation itself.
    ASSERT_FALSE(samples.empty());
    Frames(30);
    EXPECT_NEAR(samples.back(), 0.5f, 1e-3f);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(samples.back(), 0.0f);
}

}  // namespace
}  // namespace engine
