/*
 * Checks the generated sounds by loading them from Resources and measuring their samples. The
 * suite registers the whole library once, and the tests then look at the AudioManager's slots, at
 * level and ends of each clip, and at the timing or variety of particular ones. They all rely on
 * that one registration, so a test added here must not clear Resources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Resources.h"
#include "game/art/ArtMetrics.h"
#include "game/art/SoundLibrary.h"
#include "game/match/AudioManager.h"

namespace game {
namespace {

using engine::AudioClip;
using engine::Resources;

class SoundLibraryTest : public ::testing::Test {
protected:
    // Runs once for the suite, not before each test. Clearing first drops whatever an earlier
    // suite in the same process had registered.
    static void SetUpTestSuite() {
        Resources::Clear();
        SoundLibrary::RegisterAll();
    }
    static void TearDownTestSuite() { Resources::Clear(); }

    // Slot names and the number of puck hits come from the library and ArtMetrics, so a sound
    // added there is checked without a change here.
    static std::vector<std::string> AllPaths() {
        std::vector<std::string> paths;
        for (const std::string& slot : SoundLibrary::SlotNames()) paths.push_back("Audio/" + slot);
        for (int n = 0; n < ArtMetrics::kPuckHitClips; ++n)
            paths.push_back(SoundLibrary::PuckHitPath(n));
        return paths;
    }
    static std::shared_ptr<AudioClip> Load(const std::string& path) {
        return Resources::Load<AudioClip>(path);
    }
};

// The scene's sound manager takes every clip it names from the generated sounds: none is left
// silent, and each puck skin has its own hit.
TEST_F(SoundLibraryTest, EverySlotOfTheAudioManagerGetsAClip) {
    engine::Runtime::Reset();
    auto* audio = engine::GameObject::Create("SceneManager")->AddComponent<AudioManager>();
    audio->LoadGeneratedClips();
    using Slot = AudioManager::Clip AudioManager::*;
    // Pointers to members let one loop read each field by audio->*slot and name it on failure. The
    // list is written by hand: a new clip field is checked only once it is added here.
    const std::pair<Slot, const char*> slots[] = {
        {&AudioManager::bgMusic, "bgMusic"},
        {&AudioManager::PuckCollision, "PuckCollision"},
        {&AudioManager::Goal, "Goal"},
        {&AudioManager::LostGame, "LostGame"},
        {&AudioManager::WonGame, "WonGame"},
        {&AudioManager::ButtonClick, "ButtonClick"},
        {&AudioManager::GameStart, "GameStart"},
        {&AudioManager::Countdown_Female, "Countdown_Female"},
        {&AudioManager::Positive_Effect, "Positive_Effect"},
        {&AudioManager::Freeze_1, "Freeze_1"},
        {&AudioManager::small_1, "small_1"},
        {&AudioManager::thunderSfx, "thunderSfx"},
        {&AudioManager::bombSfx, "bombSfx"},
        {&AudioManager::fireShootSfx, "fireShootSfx"},
        {&AudioManager::fireHitSfx, "fireHitSfx"},
        {&AudioManager::PowerUpEffect, "PowerUpEffect"},
        {&AudioManager::PowerUpVoice, "PowerUpVoice"},
        {&AudioManager::obstacleHit, "obstacleHit"},
    };
    for (const auto& [slot, name] : slots) {
        SCOPED_TRACE(name);
        // Has to be an ASSERT, as the next line dereferences the clip.
        ASSERT_NE(audio->*slot, nullptr);
        EXPECT_GT((audio->*slot)->frameCount(), 0);
    }
    ASSERT_EQ(audio->PuckHitAudioEffects.size(), static_cast<size_t>(ArtMetrics::kPuckHitClips));
    for (const auto& clip : audio->PuckHitAudioEffects) EXPECT_NE(clip, nullptr);
    // Hit paths count from 0, so this number is one past the last and must not be registered.
    EXPECT_FALSE(Resources::Has(SoundLibrary::PuckHitPath(ArtMetrics::kPuckHitClips)));
    engine::Runtime::Reset();
}

TEST_F(SoundLibraryTest, ClipsAreCleanPcmWithinHeadroom) {
    for (const std::string& path : AllPaths()) {
        SCOPED_TRACE(path);
        const auto clip = Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), 44100);
        // About 23 ms at 44100 Hz. It is an ASSERT because the end checks below index the first
        // and last frames.
        ASSERT_GT(clip->frameCount(), 1000);
        float peak = 0;
        bool finite = true;
        for (float v : clip->samples()) {
            // Tracked apart from the peak, because std::max(peak, NaN) returns peak and a NaN
            // would go unnoticed.
            finite = finite && std::isfinite(v);
            peak = std::max(peak, std::abs(v));
        }
        ASSERT_TRUE(finite);
        // Full scale is 1, so the upper bound leaves a tenth spare for mixing, while the lower one
        // catches a clip that is nearly silent.
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(peak, 0.3f);
        const auto& s = clip->samples();
        const int ch = clip->channels();
        if (path == "Audio/bgMusic") {
            // The loop's end runs into its start no more abruptly than the music moves anyway.
            double step = 0;
            // Samples are interleaved, so the one ch places back is the same channel in the
            // previous frame. The loop starts at ch because the first frame has no predecessor.
            for (size_t i = static_cast<size_t>(ch); i < s.size(); ++i)
                step += std::abs(s[i] - s[i - ch]);
            step /= static_cast<double>(s.size());
            for (int c = 0; c < ch; ++c) {
                // Compares channel c of the last frame with the first. A mean step of 0.01 allows
                // a gap of 0.04; with 0.002 the product is only 0.008 and the floor of 0.02
                // applies, so quiet music is not judged too strictly.
                EXPECT_LT(std::abs(s[s.size() - ch + c] - s[c]), std::max(0.02, 4.0 * step));
            }
        } else {
            // Faded: the first and last samples are silent, so starting and stopping never click.
            for (int c = 0; c < ch; ++c) {
                EXPECT_LT(std::abs(s[c]), 1e-3f);
                EXPECT_LT(std::abs(s[s.size() - ch + c]), 1e-3f);
            }
        }
    }
}

TEST_F(SoundLibraryTest, GameStartLastsExactlyThreeSecondsWithBeepsOnTheSeconds) {
    const auto clip = Load("Audio/GameStart");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), 3 * 44100);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f);
    // The countdown reads its length rounded to whole seconds.
    EXPECT_EQ(std::nearbyint(clip->length()), 3.0f);
    // Peak of the first channel from one time in seconds up to another. The range must lie within
    // the clip, as the index is not checked: 2.95 s is frame 130095 of 132300.
    auto loudness = [&](float from, float to) {
        float peak = 0;
        for (int i = static_cast<int>(from * 44100); i < static_cast<int>(to * 44100); ++i)
            peak = std::max(peak,
                            std::abs(clip->samples()[static_cast<size_t>(i * clip->channels())]));
        return peak;
    };
    // Each beep must be loud at once and gone a quarter of a second later. The quiet window after
    // the last one closes at 2.42 s, before the chord is measured from 2.5 s.
    for (float beep : {0.0f, 1.0f, 2.0f}) {
        EXPECT_GT(loudness(beep, beep + 0.12f), 0.2f) << beep;
        EXPECT_LT(loudness(beep + 0.25f, beep + 0.42f), 0.02f) << beep;
    }
    EXPECT_GT(loudness(2.5f, 2.95f), 0.2f);  // the rising "go" chord
}

TEST_F(SoundLibraryTest, MusicIsALongStereoLoop) {
    const auto music = Load("Audio/bgMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->channels(), 2);
    EXPECT_GE(music->length(), 16.0f);
    EXPECT_LE(music->length(), 30.0f);
}

TEST_F(SoundLibraryTest, PuckHitsAreAllDifferent) {
    // The set compares whole sample vectors, so two identical clips collapse into one entry and
    // the size falls short of the clip count.
    std::set<std::vector<float>> distinct;
    for (int n = 0; n < ArtMetrics::kPuckHitClips; ++n) {
        const auto clip = Load(SoundLibrary::PuckHitPath(n));
        ASSERT_NE(clip, nullptr);
        distinct.insert(clip->samples());
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(ArtMetrics::kPuckHitClips));
}

}  // namespace
}  // namespace game
