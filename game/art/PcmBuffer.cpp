/*
 * Holds interleaved samples and carries them from mixing to a finished audio clip. Mix adds other
 * buffers in, and the level and fade steps rewrite data_ in place, so their order matters:
 * Saturate after Normalize(0.5), for example, raises the peak again. ToClip leaves the buffer
 * unchanged.
 */
#include "game/art/PcmBuffer.h"

#include <algorithm>
#include <cmath>

namespace game {

// At least one frame is kept, so the wrapping remainder in Mix never divides by zero. data_ is
// sized from the clamped members and must stay declared after them.
PcmBuffer::PcmBuffer(int frames, int channels, int rate)
    : frames_(std::max(1, frames)),
      channels_(std::clamp(channels, 1, 2)),
      rate_(std::max(1, rate)),
      data_(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f) {}

PcmBuffer PcmBuffer::Seconds(float seconds, int channels, int rate) {
    return PcmBuffer(static_cast<int>(std::lround(seconds * static_cast<float>(rate))), channels,
                     rate);
}

void PcmBuffer::Mix(const PcmBuffer& source, float atSeconds, float gain, float pan, bool wrap) {
    // The start is counted at this buffer's rate and the source is not resampled, so both need the
    // same rate.
    const int start = static_cast<int>(std::lround(atSeconds * static_cast<float>(rate_)));
    // Equal-power pan of a mono source.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // The root of two brings both gains to 1 in the centre; fully left they are 1.41 and 0.
    const float gl = std::cos(angle) * 1.41421356f;
    const float gr = std::sin(angle) * 1.41421356f;
    // The source in runs that need no per-sample wrapping or bounds check.
    int i = 0;
    while (i < source.frames()) {
        int f = start + i;
        if (wrap) {
            // With 100 frames, a start of 90 and a source of 30, the first run fills 90..99 and
            // the second puts the other 20 at 0..19.
            f %= frames_;
            if (f < 0) f += frames_;
        } else if (f < 0) {
            // Skips the part of the source that falls before frame 0: a start of -20 resumes at
            // source frame 20.
            i = -start;
            continue;
        } else if (f >= frames_) {
            break;
        }
        const int run = std::min(source.frames() - i, frames_ - f);
        for (int k = 0; k < run; ++k) {
            const int si = i + k, di = f + k;
            // Stereo is averaged into a mono buffer. Pan affects only mono going into stereo.
            if (channels_ == 1) {
                float v = source.at(si);
                if (source.channels() == 2) v = 0.5f * (v + source.at(si, 1));
                at(di) += gain * v;
            } else if (source.channels() == 1) {
                at(di, 0) += gain * gl * source.at(si);
                at(di, 1) += gain * gr * source.at(si);
            } else {
                at(di, 0) += gain * source.at(si, 0);
                at(di, 1) += gain * source.at(si, 1);
            }
        }
        i += run;
    }
}

float PcmBuffer::Peak() const {
    float peak = 0;
    for (float v : data_) peak = std::max(peak, std::abs(v));
    return peak;
}

void PcmBuffer::Normalize(float peak) {
    const float current = Peak();
    if (current > 1e-9f) Scale(peak / current);
}

void PcmBuffer::FadeEdges(float inSeconds, float outSeconds) {
    // A fade longer than the buffer is cut to its length, and one of zero frames skips its loop,
    // and with it the division. Where the two fades overlap, their gains multiply.
    const int in = std::min(frames_, static_cast<int>(inSeconds * static_cast<float>(rate_)));
    const int out = std::min(frames_, static_cast<int>(outSeconds * static_cast<float>(rate_)));
    for (int i = 0; i < in; ++i) {
        const float k =
            0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(in));
        for (int c = 0; c < channels_; ++c) at(i, c) *= k;
    }
    for (int i = 0; i < out; ++i) {
        const float k =
            0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(out));
        // Runs backwards from the last frame, which gets gain 0.
        for (int c = 0; c < channels_; ++c) at(frames_ - 1 - i, c) *= k;
    }
}

void PcmBuffer::Saturate(float drive) {
    if (drive <= 0) return;
    // Makes an input of 1 come out as 1 again: with drive 2, 0.5 becomes about 0.79. The early
    // return keeps this from dividing by zero.
    const float norm = 1.0f / std::tanh(drive);
    for (float& v : data_) v = std::tanh(v * drive) * norm;
}

void PcmBuffer::Scale(float gain) {
    for (float& v : data_) v *= gain;
}

std::shared_ptr<engine::AudioClip> PcmBuffer::ToClip(const std::string& name) const {
    return engine::AudioClip::Create(name, data_, channels_, rate_);
}

}  // namespace game
