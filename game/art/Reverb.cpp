/*
 * Adds reverb or echo to a PcmBuffer in place. Apply sends each channel through four combs side by
 * side and their sum through two all-passes in turn; Echo feeds a delay line that swaps sides in
 * stereo. The buffer keeps its length, so a tail past the last frame is lost unless Echo is told
 * to wrap.
 */
#include "game/art/Reverb.h"

#include <algorithm>

namespace game {
namespace {

// A delay line fed back through a low-pass held in store, so each repeat is duller than the last.
// The line must not be empty.
struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
    float Process(float x, float feedback, float damp) {
        const float y = line[pos];
        store = y * (1.0f - damp) + store * damp;
        line[pos] = x + store * feedback;
        if (++pos == line.size()) pos = 0;
        return y;
    }
};

struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
    float Process(float x) {
        const float b = line[pos];
        const float y = -x + b;
        line[pos] = x + b * 0.5f;
        if (++pos == line.size()) pos = 0;
        return y;
    }
};

}  // namespace

void Reverb::Apply(PcmBuffer& buffer, float size, float damping, float wet) {
    constexpr int kCombs[4] = {1116, 1188, 1277, 1356};
    constexpr int kAllPasses[2] = {556, 441};
    // The delays are in samples at 44100 Hz; at 22050 Hz the 1116 becomes 558, the same time.
    const float scale = static_cast<float>(buffer.rate()) / 44100.0f;
    // Runs from 0.7 to 0.98; staying below 1 is what makes the combs die away.
    const float feedback = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
    const float damp = std::clamp(damping, 0.0f, 1.0f) * 0.4f;
    for (int ch = 0; ch < buffer.channels(); ++ch) {
        // The second channel's lines are 23 samples longer before scaling, so the two tails differ
        // and sound wide.
        const int spread = ch * 23;
        std::vector<Comb> combs(4);
        std::vector<AllPass> passes(2);
        for (int i = 0; i < 4; ++i)
            combs[static_cast<size_t>(i)].line.assign(
                static_cast<size_t>((kCombs[i] + spread) * scale), 0.0f);
        for (int i = 0; i < 2; ++i)
            passes[static_cast<size_t>(i)].line.assign(
                static_cast<size_t>((kAllPasses[i] + spread) * scale), 0.0f);
        for (int f = 0; f < buffer.frames(); ++f) {
            const float x = buffer.at(f, ch) * 0.015f;
            float y = 0;
            for (Comb& c : combs) y += c.Process(x, feedback, damp);
            for (AllPass& a : passes) y = a.Process(y);
            buffer.at(f, ch) = buffer.at(f, ch) * (1.0f - wet * 0.5f) + y * wet * 3.0f;
        }
    }
}

void Reverb::Echo(PcmBuffer& buffer, float delaySeconds, float feedback, float wet, bool wrap) {
    // At least one sample, since the delay lines are indexed at once.
    const int d = std::max(1, static_cast<int>(delaySeconds * static_cast<float>(buffer.rate())));
    const int n = buffer.frames();
    const bool stereo = buffer.channels() == 2;
    // A second pass over a looping buffer lets the echoes of its end reach its start.
    const int passes = wrap ? 2 : 1;
    std::vector<float> left(static_cast<size_t>(d), 0.0f), right(static_cast<size_t>(d), 0.0f);
    // Both passes must hear the untouched input, while the output overwrites the buffer.
    const std::vector<float> dry(buffer.samples());
    size_t pos = 0;
    for (int p = 0; p < passes; ++p) {
        for (int f = 0; f < n; ++f) {
            const size_t i = static_cast<size_t>(f) * static_cast<size_t>(buffer.channels());
            const float inL = dry[i];
            const float inR = stereo ? dry[i + 1] : inL;
            const float dl = left[pos];
            const float dr = right[pos];
            // With wrap, the first pass just fills the delay lines.
            if (p == passes - 1) {
                buffer.at(f, 0) = inL + dl * wet;
                if (stereo) buffer.at(f, 1) = inR + dr * wet;
            }
            if (stereo) {  // ping-pong: each repeat changes side
                right[pos] = inL + dl * feedback;
                // The right input enters at 0.3, so the bounce is led by the left input, heard
                // first on the right.
                left[pos] = inR * 0.3f + dr * feedback;
            } else {
                left[pos] = inL + dl * feedback;
            }
            if (++pos == static_cast<size_t>(d)) pos = 0;
        }
    }
}

}  // namespace game
