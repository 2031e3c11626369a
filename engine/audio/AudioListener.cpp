/*
 * Stores the master volume and pause flag, then has AudioBackend::ApplyListener bring the voices
 * already playing into line.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend::ApplyListener();
}

void AudioListener::SetPause(bool pause) {
    if (pause_ == pause) return;
    pause_ = pause;
    AudioBackend::ApplyListener();
}

}  // namespace engine
