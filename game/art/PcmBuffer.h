#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// A sound being synthesised: interleaved float frames at a fixed rate, with the mixing and
// finishing steps every generated clip goes through.
class PcmBuffer {
public:
    PcmBuffer(int frames, int channels = 1, int rate = 44100);
    static PcmBuffer Seconds(float seconds, int channels = 1, int rate = 44100);

    int frames() const { return frames_; }
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    float seconds() const { return static_cast<float>(frames_) / static_cast<float>(rate_); }
    float& at(int frame, int channel = 0) {
        return data_[static_cast<size_t>(frame) * channels_ + channel];
    }
    float at(int frame, int channel = 0) const {
        return data_[static_cast<size_t>(frame) * channels_ + channel];
    }
    const std::vector<float>& samples() const { return data_; }

    // Adds `source` starting at atSeconds; a mono source is panned (-1 left .. 1 right) into a
    // stereo buffer. With wrap, what runs past the end continues at the start (loops).
    void Mix(const PcmBuffer& source, float atSeconds, float gain = 1.0f, float pan = 0.0f,
             bool wrap = false);
    float Peak() const;
    // Scales so the loudest sample is `peak` (silence stays silence).
    void Normalize(float peak);
    // Short fades so the clip starts and ends at zero without a click.
    void FadeEdges(float inSeconds, float outSeconds);
    // Gentle tanh saturation, keeping quiet parts unchanged.
    void Saturate(float drive);
    void Scale(float gain);

    std::shared_ptr<engine::AudioClip> ToClip(const std::string& name) const;

private:
    int frames_;
    int channels_;
    int rate_;
    std::vector<float> data_;
};

}  // namespace game
