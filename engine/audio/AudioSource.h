#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips for its object: one main voice (Play / Stop / Pause / UnPause) and any number
// of overlapping one-shots. Volume and mute act at once on every voice of the source; loop is
// read when the main voice starts. Disabling or destroying the source silences all its voices.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // The copy has the settings, not the voices.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main voice.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Plays the clip each time the source becomes enabled (when it has one).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from the beginning on the main voice.
    void Play();
    // Stops the main voice; one-shots play on.
    void Stop();
    void Pause();
    void UnPause();
    // Fire and forget at volume × volumeScale; overlaps freely and outlives Stop.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // The main voice is sounding (false once a non-looping clip has ended, and while paused).
    bool isPlaying() const;
    // Seconds into the main voice's clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what, const AudioClip* clip) const;
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    uint64_t voice_ = 0;
};

}  // namespace engine
