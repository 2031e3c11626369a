#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "game/art/PendingAsset.h"

namespace game {

// Names every sound of a scene once: the rest of the game asks for "the goal sound" by
// operation and never holds clips itself. One per scene; the music restarts with each scene.
class AudioManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    AudioManager();

    Clip bgMusic;
    Clip PuckCollision;
    Clip Goal;
    Clip LostGame;
    Clip WonGame;
    Clip ButtonClick;
    Clip GameStart;
    Clip Countdown_Female;
    Clip Positive_Effect;
    Clip Freeze_1;
    Clip small_1;
    Clip thunderSfx;
    Clip bombSfx;
    Clip fireShootSfx;
    Clip fireHitSfx;
    Clip PowerUpEffect;
    Clip PowerUpVoice;
    Clip obstacleHit;
    std::vector<Clip> PuckHitAudioEffects;  // one per puck skin, indexed by puckSpriteNum

    engine::Ref<engine::AudioSource> audioSourceSFX;
    engine::Ref<engine::AudioSource> audioSourceBG;

    void AudioInit();
    void PlayBgMusic();
    void SetBgMusicVolume();

    void PlayGoal();
    void PlayPuckLeague();
    void PlayPuckCollision();
    void PlayPuckCollisionBar();
    void PlayPuckSound();
    void PlayPuckCollisionObstacle();
    void PlayGameStart();
    void PlayCountdown_Female();
    void Play_PositiveEffect();
    void PlayWonGame();
    void PlayLostGame();
    void PlayButtonClick();
    void PlayFreeze();
    void PlaySmall_1();
    void PowerupSpawnAudioEffect();
    void PlayOpponentDestroyWithBombSound();
    void PlayOpponentDestroyWithThunderSound();
    void PlayFireBoltShootSound();
    void PlayOpponentDestroyWithFireSound();

    // Fills every slot from the generated sounds ("Audio/<slot>", "Audio/PuckHit-N").
    void LoadGeneratedClips();
    // Only what the menu plays: the music, the click and the puck's knock as the sound sample,
    // so the first start makes no clip it does not need. The music is not waited for: on a
    // first start it is synthesised behind the menu's first frames and starts when made.
    void LoadMenuClips();

private:
    engine::Routine PlayBgMusicWhenMade();
    std::shared_ptr<PendingClip> bgMusicLater_;

    void PlayEffect(const Clip& clip);
    void PlayPuckHit();
};

}  // namespace game
