/*
 * Turns a component's settings into calls on AudioBackend, which owns the voices. The source keeps
 * only the id of its main voice, with 0 for none, while one-shots are reachable just through the
 * owner pointer passed to Start. Stop and Pause therefore act on the id, whereas volume, mute,
 * disabling and destruction go by owner and reach both kinds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// voice_ is left at 0, so stopping or pausing the copy cannot touch the voice of the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    AudioBackend::StopOwner(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;  // NaN gives 0
    AudioBackend::SetOwnerVolume(this, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioBackend::SetOwnerVolume(this, EffectiveVolume());
}

bool AudioSource::CanPlay(const char* what, const AudioClip* clip) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(what, " of \"", clip != nullptr ? clip->name() : std::string(),
                 "\" ignored: the audio source is disabled or its object inactive");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play", clip_.get())) return;
    // The old voice ends before the new one starts, so a source never has two main voices. A
    // refused Play returns earlier and leaves the old voice alone.
    AudioBackend::Stop(voice_);
    voice_ = 0;
    if (!clip_) {
        Log::Warning("Play ignored: the audio source of '", gameObject().name(), "' has no clip");
        return;
    }
    voice_ = AudioBackend::Start(this, clip_, EffectiveVolume(), 1.0f, loop_, false);
}

void AudioSource::Stop() {
    AudioBackend::Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    AudioBackend::SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    AudioBackend::SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!CanPlay("PlayOneShot", clip.get())) return;
    if (!clip) {
        Log::Warning("PlayOneShot ignored on '", gameObject().name(), "': no clip given");
        return;
    }
    // The returned id is dropped on purpose: Stop and Pause know only voice_, so this sound can
    // overlap others and ends by itself or through StopOwner.
    AudioBackend::Start(this, clip, EffectiveVolume(), volumeScale, false, true);
}

bool AudioSource::isPlaying() const {
    return AudioBackend::IsPlaying(voice_);
}

float AudioSource::time() const {
    return static_cast<float>(AudioBackend::Position(voice_));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    AudioBackend::StopOwner(this);
    voice_ = 0;
}

}  // namespace engine
