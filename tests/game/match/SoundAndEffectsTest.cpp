/*
 * Checks match sounds against a recording audio backend and particle effects against the objects
 * found in the scene. The sound fixture builds a new manager with synthetic clips; its tests set
 * the shared GameValues volumes and skin number, trigger sounds, then read back by clip name what
 * the backend recorded. The particle test has no fixture, so it resets the runtime itself at both
 * ends. Because GameValues is global, the sound fixture puts the settings it changed back after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/match/AudioManager.h"
#include "game/match/ParticleEffectManager.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::AudioBackend;
using engine::AudioClip;

// Gives a mono clip of constant samples at 8000 per second, so 1.5 seconds becomes 12000 samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1,
                             8000);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        AudioBackend::UseRecording();
        // The skin number is an int kept in a float slot. Small integers are exact there, so the
        // cast back in TearDown loses nothing.
        saved = {GameValues.volumeSFX, GameValues.volumeBG,
                 static_cast<float>(GameValues.puckSpriteNum)};
        audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->bgMusic = Tone("music", 20.0f);
        audio->Goal = Tone("goal", 1.5f);
        audio->ButtonClick = Tone("click", 0.1f);
        // Thirty clips, hit0 to hit29, one more than the manager should use. Index 29 exists in
        // the list, so its silence must come from the manager's own limit.
        for (int i = 0; i < 30; ++i)
            audio->PuckHitAudioEffects.push_back(Tone("hit" + std::to_string(i), 0.2f));
    }
    void TearDown() override {
        GameValues.volumeSFX = saved[0];
        GameValues.volumeBG = saved[1];
        GameValues.puckSpriteNum = static_cast<int>(saved[2]);
        engine::Runtime::Reset();
    }
    std::vector<AudioBackend::Played> PlayedNamed(const std::string& clip) const {
        std::vector<AudioBackend::Played> out;
        for (const auto& p : AudioBackend::played()) {
            if (p.clip == clip) out.push_back(p);
        }
        return out;
    }
    AudioManager* audio = nullptr;
    std::array<float, 3> saved{};
};

TEST_F(SoundTest, MusicLoopsAtItsVolumeAndEffectsFollowTheEffectsVolume) {
    GameValues.volumeBG = 0.0f;
    GameValues.volumeSFX = 0.0f;
    audio->AudioInit();
    audio->PlayGoal();
    ASSERT_EQ(PlayedNamed("music").size(), 1u);
    EXPECT_TRUE(PlayedNamed("music")[0].loop);
    EXPECT_EQ(PlayedNamed("music")[0].volume, 0.0f);  // silent, but running
    EXPECT_TRUE(audio->audioSourceBG->isPlaying());
    EXPECT_EQ(PlayedNamed("goal")[0].volume, 0.0f);

    GameValues.volumeBG = 0.7f;
    audio->SetBgMusicVolume();
    EXPECT_FLOAT_EQ(audio->audioSourceBG->volume(), 0.7f);
}

TEST_F(SoundTest, TwoGoalsInOneSecondBothSoundAndPuckHitsFollowTheSkin) {
    GameValues.volumeSFX = 0.8f;
    audio->AudioInit();
    audio->PlayGoal();
    // Half a second is shorter than the 1.5 second goal clip, so the second goal starts while the
    // first would still be sounding.
    engine::Runtime::Step(0.5);
    audio->PlayGoal();
    const auto goals = PlayedNamed("goal");
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_TRUE(goals[0].oneShot && goals[1].oneShot);
    EXPECT_FLOAT_EQ(goals[1].volume, 0.8f);

    GameValues.puckSpriteNum = 28;
    audio->PlayPuckCollision();
    EXPECT_EQ(PlayedNamed("hit28").size(), 1u);
    GameValues.puckSpriteNum = 29;  // beyond the 29 hit sounds: silence
    audio->PlayPuckCollision();
    audio->PlayPuckCollisionBar();
    EXPECT_TRUE(PlayedNamed("hit29").empty());
}

TEST(ParticleEffectsTest, GoalEffectsSpawnAtTheManagerAndFreezeRemovesItself) {
    engine::Runtime::Reset();
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    auto* manager =
        engine::GameObject::Create("ParticleEffectManager")->AddComponent<ParticleEffectManager>();
    manager->transform().SetPosition({0.0f, 2.0f, 0.0f});
    for (int i = 0; i < 6; ++i) {
        // Names run from Goal1 to Goal6 while indexes run from 0 to 5, so GoalEffect_6 must spawn
        // the entry at index 5.
        engine::GameObject* t = scene.CreateTemplate("Goal" + std::to_string(i + 1));
        manager->Goal_Particle_Effect.push_back(t->AddComponent<engine::ParticleSystem>());
    }
    engine::GameObject* frozen = scene.CreateTemplate("Frozen");
    frozen->transform().SetPosition({1.0f, -1.0f, 0.0f});
    frozen->AddComponent<engine::ParticleSystem>()->main.duration = 0.5f;
    manager->Frozen_Particle_Effect = frozen;

    manager->GoalEffect_6();
    engine::GameObject* goal = engine::GameObject::Find("Goal6");
    ASSERT_NE(goal, nullptr);
    // The template was never given a position, so this one has to come from the manager.
    EXPECT_EQ(goal->transform().position(), (engine::Vector3{0.0f, 2.0f, 0.0f}));

    manager->FreezeParticleEffect();
    engine::GameObject* copy = engine::GameObject::Find("Frozen");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{1.0f, -1.0f, 0.0f}));
    // Forty frames are about 0.67 seconds, past the 0.5 second duration. The null lookup also
    // needs templates to stay invisible to Find.
    for (int i = 0; i < 40; ++i) engine::Runtime::Step(1.0 / 60.0);
    EXPECT_EQ(engine::GameObject::Find("Frozen"), nullptr);

    engine::LogCapture log;
    manager->WinEffect();  // no template in this scene: a log line, no crash
    EXPECT_TRUE(log.Contains("missing"));
    engine::Runtime::Reset();
}

}  // namespace
}  // namespace game
