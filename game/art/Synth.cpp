/*
 * Stateless building blocks for rendering a sound sample by sample: the oscillators turn a phase
 * into a value, and the envelopes turn a time in seconds into a gain. The caller keeps and
 * advances the phase.
 */
#include "game/art/Synth.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Polynomial correction of a unit step at phase 0, spread over one sample on each side.
float PolyBlep(float t, float dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

}  // namespace

float Synth::NoteHz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

float Synth::Wrap(float phase) {
    return phase - std::floor(phase);
}

float Synth::Sine(float phase) {
    return std::sin(6.28318531f * phase);
}

float Synth::Saw(float phase, float dt) {
    const float p = Wrap(phase);
    // At phase 0 the correction is -1, so the sample is 0 - 1 + 1 = 0, the middle of the jump from
    // 1 to -1.
    return 2.0f * p - 1.0f - PolyBlep(p, dt);
}

float Synth::Square(float phase, float dt, float width) {
    const float p = Wrap(phase);
    float v = p < width ? 1.0f : -1.0f;
    v += PolyBlep(p, dt);
    // The falling edge sits at `width`, so the phase is shifted to bring that edge to 0; adding 1
    // does not change the wrapped result.
    v -= PolyBlep(Wrap(p - width + 1.0f), dt);
    return v;
}

float Synth::Adsr(float t, float length, float attack, float decay, float sustain, float release) {
    if (t < 0) return 0;
    auto held = [&](float u) {
        if (u < attack) return u / std::max(1e-5f, attack);
        const float d = (u - attack) / std::max(1e-5f, decay);
        return sustain + (1.0f - sustain) * std::exp(-3.0f * d);
    };
    if (t < length) return held(t);
    const float r = (t - length) / std::max(1e-5f, release);
    // Release starts from the level reached at gate end, even in mid-attack, so there is no jump;
    // halfway through, a quarter of it is left.
    return r >= 1.0f ? 0.0f : held(length) * (1.0f - r) * (1.0f - r);
}

float Synth::Pluck(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / std::max(1e-5f, attack);
    return std::exp(-(t - attack) / std::max(1e-5f, tau));
}

}  // namespace game
