/*
 * Plays a scene's sounds through two sources, one for effects and one for looping music. A load
 * method should fill the clips before AudioInit, which creates the sources, gives the effects
 * source its click and starts the music, or a routine that waits for it. The effect operations end
 * in PlayEffect, which does nothing when the source or the clip is missing.
 */
#include "game/match/AudioManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/art/PendingAsset.h"
#include "game/art/SoundLibrary.h"
#include "game/state/GameValues.h"

namespace game {

namespace {
// PlayPuckCollision accepts skins 0..28 only; other numbers play nothing.
constexpr int kPuckHitClips = 29;
}  // namespace

AudioManager::AudioManager() {
    DefineOperation("PlayButtonClick", &AudioManager::PlayButtonClick);
    DefineOperation("SetBgMusicVolume", &AudioManager::SetBgMusicVolume);
}

void AudioManager::AudioInit() {
    auto* sfx = gameObject().AddComponent<engine::AudioSource>();
    sfx->SetPlayOnAwake(false);
    // PlayButtonClick compares the source's own clip with ButtonClick, so the click must be loaded
    // by now.
    sfx->SetClip(ButtonClick);
    auto* bg = gameObject().AddComponent<engine::AudioSource>();
    bg->SetPlayOnAwake(false);
    bg->SetLoop(true);
    bg->SetVolume(GameValues.volumeBG);
    audioSourceSFX = sfx;
    audioSourceBG = bg;
    // Still set only when LoadMenuClips found the music unfinished.
    if (bgMusicLater_) {
        StartCoroutine(PlayBgMusicWhenMade());
    } else {
        PlayBgMusic();
    }
}

engine::Routine AudioManager::PlayBgMusicWhenMade() {
    // The wait also ends if the pending clip has been dropped meanwhile; the next line then leaves
    // without playing.
    co_await engine::WaitUntil([this] { return !bgMusicLater_ || bgMusicLater_->ready(); });
    if (!bgMusicLater_) co_return;
    // The clip is taken into bgMusic before the holder is released, as PlayBgMusic reads it from
    // there.
    bgMusic = bgMusicLater_->Take();
    bgMusicLater_.reset();
    PlayBgMusic();
}

void AudioManager::PlayBgMusic() {
    engine::AudioSource* bg = audioSourceBG.get();
    // Quietly does nothing before AudioInit has made the source or while there is no music.
    if (bg == nullptr || !bgMusic) return;
    bg->SetClip(bgMusic);
    bg->Play();
}

void AudioManager::SetBgMusicVolume() {
    // The music source holds its own volume, so a changed setting reaches it only through this
    // call.
    if (engine::AudioSource* bg = audioSourceBG.get()) bg->SetVolume(GameValues.volumeBG);
}

void AudioManager::PlayEffect(const Clip& clip) {
    engine::AudioSource* sfx = audioSourceSFX.get();
    if (sfx == nullptr || !clip) return;
    // The volume is read for each sound, so a changed effects setting applies from the next one.
    sfx->PlayOneShot(clip, GameValues.volumeSFX);
}

// Plays the knock that belongs to the current puck skin. The list's size is tested as well as the
// fixed count because the list stays empty when only the menu clips are loaded; with a full list,
// skin 28 plays and 29 does not.
void AudioManager::PlayPuckHit() {
    const int skin = GameValues.puckSpriteNum;
    if (skin < 0 || skin >= kPuckHitClips || skin >= static_cast<int>(PuckHitAudioEffects.size()))
        return;
    PlayEffect(PuckHitAudioEffects[static_cast<size_t>(skin)]);
}

void AudioManager::PlayGoal() {
    PlayEffect(Goal);
}
void AudioManager::PlayPuckLeague() {
    PlayEffect(PuckCollision);
}
void AudioManager::PlayPuckCollision() {
    PlayPuckHit();
}
void AudioManager::PlayPuckCollisionBar() {
    PlayPuckHit();
}
void AudioManager::PlayPuckSound() {
    PlayPuckHit();
}
void AudioManager::PlayPuckCollisionObstacle() {
    PlayEffect(obstacleHit);
}
void AudioManager::PlayGameStart() {
    PlayEffect(GameStart);
}
void AudioManager::PlayCountdown_Female() {
    PlayEffect(Countdown_Female);
}
void AudioManager::Play_PositiveEffect() {
    PlayEffect(Positive_Effect);
}
void AudioManager::PlayWonGame() {
    PlayEffect(WonGame);
}
void AudioManager::PlayLostGame() {
    PlayEffect(LostGame);
}
void AudioManager::PlayFreeze() {
    PlayEffect(Freeze_1);
}
void AudioManager::PlaySmall_1() {
    PlayEffect(small_1);
}
void AudioManager::PlayOpponentDestroyWithBombSound() {
    PlayEffect(bombSfx);
}
void AudioManager::PlayOpponentDestroyWithThunderSound() {
    PlayEffect(thunderSfx);
}
void AudioManager::PlayFireBoltShootSound() {
    PlayEffect(fireShootSfx);
}
void AudioManager::PlayOpponentDestroyWithFireSound() {
    PlayEffect(fireHitSfx);
}

void AudioManager::PowerupSpawnAudioEffect() {
    // Effect and voice are started together, and one still plays if the other has no clip.
    PlayEffect(PowerUpEffect);
    PlayEffect(PowerUpVoice);
}

void AudioManager::PlayButtonClick() {
    engine::AudioSource* sfx = audioSourceSFX.get();
    // PlayEffect has its own null test, but the source is already used on the way there.
    if (sfx == nullptr) return;
    // A click already sounding on the source's own voice is not doubled.
    if (sfx->isPlaying() && sfx->clip() == ButtonClick) return;
    PlayEffect(ButtonClick);
}

void AudioManager::LoadMenuClips() {
    bgMusicLater_ = SoundLibrary::LoadLater("bgMusic");
    // Music that is ready is taken at once, which leaves no holder behind and lets AudioInit start
    // it without the routine.
    if (bgMusicLater_->ready()) {
        bgMusic = bgMusicLater_->Take();
        bgMusicLater_.reset();
    }
    ButtonClick = engine::Resources::Load<engine::AudioClip>("Audio/ButtonClick");
    PuckCollision = engine::Resources::Load<engine::AudioClip>("Audio/PuckCollision");
}

void AudioManager::LoadGeneratedClips() {
    using engine::AudioClip;
    using engine::Resources;
    // Pairs each slot with its resource name, so a new sound needs one more row here: the Goal row
    // loads "Audio/Goal".
    const std::pair<Clip*, const char*> slots[] = {
        {&bgMusic, "bgMusic"},
        {&PuckCollision, "PuckCollision"},
        {&Goal, "Goal"},
        {&LostGame, "LostGame"},
        {&WonGame, "WonGame"},
        {&ButtonClick, "ButtonClick"},
        {&GameStart, "GameStart"},
        {&Countdown_Female, "Countdown_Female"},
        {&Positive_Effect, "Positive_Effect"},
        {&Freeze_1, "Freeze_1"},
        {&small_1, "small_1"},
        {&thunderSfx, "thunderSfx"},
        {&bombSfx, "bombSfx"},
        {&fireShootSfx, "fireShootSfx"},
        {&fireHitSfx, "fireHitSfx"},
        {&PowerUpEffect, "PowerUpEffect"},
        {&PowerUpVoice, "PowerUpVoice"},
        {&obstacleHit, "obstacleHit"},
    };
    for (const auto& [slot, name] : slots)
        *slot = Resources::Load<AudioClip>(std::string("Audio/") + name);
    // Emptied first so that a second call does not append another 29 clips.
    PuckHitAudioEffects.clear();
    for (int i = 0; i < kPuckHitClips; ++i) {
        // A clip that fails to load still takes its place, so index and skin number stay in step,
        // and PlayEffect passes over the gap.
        PuckHitAudioEffects.push_back(
            Resources::Load<AudioClip>("Audio/PuckHit-" + std::to_string(i)));
    }
}

}  // namespace game
