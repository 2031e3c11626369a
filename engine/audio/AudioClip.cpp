/*
 * Holds a sound as float samples and turns it on demand into a chunk SDL_mixer can play. Create
 * rejects unusable settings and trims the data, so a built clip holds whole frames only.
 * DeviceChunk then keeps one converted copy, tagged with the generation of the device it was made
 * for. A later call with another generation rebuilds the copy, and a failure is remembered per
 * generation so that it is not tried or logged again.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    if (channels <= 0 || frequency <= 0) {
        Log::Warning("audio clip \"", name, "\" not made: ", channels, " channels at ", frequency,
                     " Hz");
        return nullptr;
    }
    // Rounds down to whole frames: 7 samples in stereo leave 7 - 7 % 2 = 6, which is 3 frames. The
    // divisor is known to be positive here because of the check above.
    const size_t whole = samples.size() - samples.size() % static_cast<size_t>(channels);
    if (whole != samples.size()) {
        Log::Warning("audio clip \"", name, "\": ", samples.size() - whole,
                     " samples of an incomplete last frame dropped");
        samples.resize(whole);
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

// length_ reads samples_, channels_ and frequency_, which works because they are declared before
// it and so are initialised first. The inner division counts frames: 66150 stereo samples at 44100
// Hz are 33075 frames, or 0.75 seconds.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      length_(static_cast<float>(static_cast<double>(samples_.size() / channels_) / frequency_)) {}

AudioClip::~AudioClip() = default;

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);  // also silences any channel still playing it
}

Mix_Chunk* AudioClip::DeviceChunk(int deviceGeneration) {
    if (chunk_ && chunkGeneration_ == deviceGeneration) return chunk_.get();
    if (failedGeneration_ == deviceGeneration) return nullptr;
    // The old chunk goes first because it points into devicePcm_; clearing the buffer before it
    // would leave the chunk with stale data.
    chunk_.reset();
    devicePcm_.clear();

    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    SDL_AudioCVT cvt;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 ||
        SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(std::min(channels_, 255)),
                          frequency_, format, static_cast<Uint8>(channels), frequency) < 0) {
        failedGeneration_ = deviceGeneration;
        Log::Warning("audio clip \"", name_,
                     "\" cannot be converted for the device: ", SDL_GetError());
        return nullptr;
    }
    const size_t bytes = samples_.size() * sizeof(float);
    // SDL converts in place, so the buffer must have room for the largest intermediate form,
    // len_mult times the input, and not just for the source bytes.
    std::vector<uint8_t> buffer(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float s = std::clamp(samples_[i], -1.0f, 1.0f);
        std::memcpy(buffer.data() + i * sizeof(float), &s, sizeof s);
    }
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        failedGeneration_ = deviceGeneration;
        Log::Warning("audio clip \"", name_, "\" conversion failed: ", SDL_GetError());
        return nullptr;
    }
    // len_cvt is the size after conversion; when none was needed the buffer still holds the source
    // bytes, so their count applies.
    buffer.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
    devicePcm_ = std::move(buffer);
    // The chunk borrows the buffer, which lives as long as the chunk.
    chunk_.reset(Mix_QuickLoad_RAW(devicePcm_.data(), static_cast<Uint32>(devicePcm_.size())));
    if (!chunk_) {
        failedGeneration_ = deviceGeneration;
        devicePcm_.clear();
        Log::Warning("audio clip \"", name_, "\" cannot be loaded: ", Mix_GetError());
        return nullptr;
    }
    chunkGeneration_ = deviceGeneration;
    return chunk_.get();
}

}  // namespace engine
