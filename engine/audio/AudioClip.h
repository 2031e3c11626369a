#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound held as PCM. The device copy (int16 in the device's format) is made the first time
// the clip plays on a real audio device, and never when the recording back end is in use.
class AudioClip {
public:
    // samples: interleaved, -1..1. Null, logged, when channels or frequency is not positive;
    // a trailing partial frame is dropped.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }
    const std::vector<float>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one value per channel each).
    int frameCount() const { return static_cast<int>(samples_.size()) / channels_; }
    // True once a device copy exists.
    bool converted() const { return chunk_ != nullptr; }

    // For the audio back end: the copy for the open device (`deviceGeneration` tells reopened
    // devices apart); null, logged once per device, when the conversion fails.
    Mix_Chunk* DeviceChunk(int deviceGeneration);

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    std::string name_;
    std::vector<float> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
    float length_ = 0.0f;
    std::vector<uint8_t> devicePcm_;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk_;
    int chunkGeneration_ = -1;
    int failedGeneration_ = -1;
};

}  // namespace engine
