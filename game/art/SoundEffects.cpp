/*
 * Synthesises the game's sound effects from oscillators, filtered noise and decaying envelopes.
 * Render calls a function once per frame in time order, and the functions hold their noise
 * generators, filters and phases by reference, so that state moves on sample by sample. Longer
 * effects render several such layers and Mix them into one buffer at given start times and gains;
 * where Saturate or Reverb follows, it works on the sum. Noise generators get fixed seeds or one
 * derived from the argument, so adding, dropping or reordering a draw changes what comes after it.
 */
#include "game/art/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/Biquad.h"
#include "game/art/FormantVoice.h"
#include "game/art/Noise.h"
#include "game/art/Reverb.h"
#include "game/art/Synth.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.28318531f;

// A mono buffer filled sample by sample by voice(t).
template <class Voice>
PcmBuffer Render(float seconds, Voice voice) {
    // The voice has finished running when Render returns, so lambdas may refer to the caller's
    // locals, even those inside a loop. On the first call t is exactly 0, which several lambdas
    // below rely on to set up their filter before using it.
    PcmBuffer b = PcmBuffer::Seconds(seconds);
    for (int i = 0; i < b.frames(); ++i) b.at(i) = voice(static_cast<float>(i) / Synth::kRate);
    return b;
}

// Maps 0, 0.5 and 1 to -1, 0 and 1. A call uses up one draw from rng.
float White(Noise& rng) {
    return rng.Next() * 2.0f - 1.0f;
}

// A bell-like tone of inharmonic partials.
PcmBuffer Bell(float hz, float seconds, float tau, float brightness = 1.0f) {
    constexpr float ratios[4] = {1.0f, 2.76f, 5.40f, 8.93f};
    constexpr float amps[4] = {1.0f, 0.55f, 0.3f, 0.15f};
    // Each partial is a sine whose level decays by a constant factor per sample.
    PcmBuffer b = PcmBuffer::Seconds(seconds);
    for (int k = 0; k < 4; ++k) {
        // The four amps add up to 2, so the factor 0.5 holds their sum to 1 at brightness 1.
        // Brightness is raised to the power k: 0.8 scales the partials by 1, 0.8, 0.64 and 0.512,
        // while values above 1 favour the upper ones.
        const float level = amps[k] * std::pow(brightness, static_cast<float>(k)) * 0.5f;
        const float step = kTwoPi * hz * ratios[k] / Synth::kRate;
        // Partials near or above half the sample rate would fold back as false tones, so high
        // bells simply lose them.
        if (hz * ratios[k] > Synth::kRate * 0.45f) continue;
        // Partial k fades 1 + k times as fast. With tau 0.4 the four fall to 1/e after 0.4, 0.2,
        // 0.133 and 0.1 seconds, so the tone mellows as it rings.
        const float decay = std::exp(-(1.0f + static_cast<float>(k)) / (tau * Synth::kRate));
        float env = level;
        for (int i = 0; i < b.frames(); ++i) {
            const float attack = std::min(1.0f, static_cast<float>(i) / (0.001f * Synth::kRate));
            b.at(i) += env * attack * std::sin(step * static_cast<float>(i));
            env *= decay;
        }
    }
    return b;
}

// A brassy saw chord through a low-pass that opens with the attack.
PcmBuffer SawChord(const std::vector<int>& notes, float length, float release, float cutoff,
                   float detune = 0.005f) {
    // The buffer outlasts the held part by release, leaving the envelope room to fade. notes must
    // not be empty, since the summed saws are divided by twice its size; that division also keeps
    // big chords from being louder than small ones.
    PcmBuffer b = PcmBuffer::Seconds(length + release);
    Biquad lp;
    // Two phases per note, one for the flat saw and one for the sharp. At 440 Hz and detune 0.005
    // they run at 437.8 and 442.2 Hz and beat 4.4 times a second, which thickens the chord.
    std::vector<float> phases(notes.size() * 2, 0.0f);
    for (int i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        // Coefficients are refreshed only every 32 frames to save work, and frame 0 is one of
        // them, so lp is set before its first Process. With cutoff 5000 the filter opens from 400
        // Hz to about 5100 Hz at 0.05 seconds and then slowly closes.
        if (i % 32 == 0)
            lp.Set(Biquad::Type::LowPass,
                   400.0f + cutoff * std::min(1.0f, t / 0.05f) * std::exp(-t / 0.8f), 0.9f);
        float v = 0;
        for (size_t n = 0; n < notes.size(); ++n) {
            const float hz = Synth::NoteHz(static_cast<float>(notes[n]));
            for (int d = 0; d < 2; ++d) {
                const float dt = hz * (1.0f + (d ? detune : -detune)) / Synth::kRate;
                phases[n * 2 + static_cast<size_t>(d)] += dt;
                v += Synth::Saw(phases[n * 2 + static_cast<size_t>(d)], dt);
            }
        }
        b.at(i) = lp.Process(v / static_cast<float>(notes.size() * 2)) *
                  Synth::Adsr(t, length, 0.01f, 0.3f, 0.7f, release);
    }
    return b;
}

// Puts the mono signal on both sides and then delays channel 1 by up to 11 ms at width 1. The
// width must not be negative, or the shift would read past the end. Samples pushed beyond the end
// of channel 1 are dropped.
PcmBuffer Stereo(const PcmBuffer& mono, float width) {
    PcmBuffer s(mono.frames(), 2);
    s.Mix(mono, 0.0f, 1.0f, 0.0f);
    // A short offset on one side widens without a visible echo.
    const int offset = static_cast<int>(0.011f * Synth::kRate * width);
    // Runs from the end to the start so that a sample is read before it is overwritten; going
    // forwards would repeat the opening samples over and over.
    for (int f = s.frames() - 1; f >= offset; --f) s.at(f, 1) = s.at(f - offset, 1);
    for (int f = 0; f < offset && f < s.frames(); ++f) s.at(f, 1) = 0;
    return s;
}

}  // namespace

// Two short sines form the hard body, band-passed noise the contact, and a quieter 180 Hz sine the
// weight. The pitches are constant, so sin(kTwoPi * hz * t) is enough and no running phase is
// needed.
PcmBuffer SoundEffects::PuckCollision() {
    Noise rng(1);
    Biquad bp(Biquad::Type::BandPass, 3000, 2.0f);
    return Render(0.18f, [&](float t) {
        const float body = std::sin(kTwoPi * 1250 * t) * Synth::Pluck(t, 0.0005f, 0.018f) +
                           0.5f * std::sin(kTwoPi * 2900 * t) * Synth::Pluck(t, 0.0005f, 0.008f);
        const float noise = bp.Process(White(rng)) * Synth::Pluck(t, 0.0003f, 0.006f) * 1.6f;
        const float thump = 0.4f * std::sin(kTwoPi * 180 * t) * Synth::Pluck(t, 0.001f, 0.03f);
        return body + noise + thump;
    });
}

// The same n yields the same sound, because the hashes and the noise seed depend on n alone. The
// remainder picks one of four voices and the quotient a pitch step: n = 9 is voice 1, variant 2.
PcmBuffer SoundEffects::PuckHit(int n) {
    // The second remainder handles negative n: -1 % 4 is -1, which becomes 3 rather than an
    // invalid voice.
    const int voice = ((n % 4) + 4) % 4;
    const int variant = n / 4;
    const float h1 = Noise::Hash01(n, 1, 99);
    const float h2 = Noise::Hash01(n, 2, 99);
    const float h3 = Noise::Hash01(n, 3, 99);
    // Pitch climbs with the variant, with a little jitter so neighbours differ.
    const float pitch =
        std::pow(2.0f, (static_cast<float>(variant) - 3.5f) / 7.0f + (h1 - 0.5f) * 0.15f);
    // Hashes in 0..1 give a click level of 0.2 to 0.8 and a ring of 0.5 to 1.5, which stretches
    // the decay times in the voices below.
    const float click = 0.2f + 0.6f * h2;
    const float ring = 0.5f + 1.0f * h3;
    Noise rng(static_cast<uint32_t>(n) + 500);
    Biquad hp(Biquad::Type::HighPass, 4000, 0.7f);
    Biquad bp(Biquad::Type::BandPass, 2500 * pitch, 1.5f);
    Biquad lp(Biquad::Type::LowPass, 900, 0.8f);
    const float length = voice == 1 ? 0.5f * ring : 0.22f;
    float phase = 0;
    return Render(std::max(0.15f, length), [&](float t) {
        // Drawn in its own statement ahead of the switch, so the tick takes the first noise value
        // of a frame and the clack and thud voices take the second.
        const float tick = hp.Process(White(rng)) * Synth::Pluck(t, 0.0002f, 0.0015f) * click;
        float v = 0;
        switch (voice) {
            case 0: {  // clack: plastic body and a bright crack
                const float f = 1100.0f * pitch;
                v = std::sin(kTwoPi * f * t) * Synth::Pluck(t, 0.0005f, 0.012f * ring) +
                    0.45f * std::sin(kTwoPi * f * 2.35f * t) *
                        Synth::Pluck(t, 0.0005f, 0.006f * ring) +
                    bp.Process(White(rng)) * Synth::Pluck(t, 0.0003f, 0.007f) * 1.4f;
                break;
            }
            case 1: {  // ping: glassy partials
                const float f = 900.0f * pitch;
                constexpr float ratios[4] = {1.0f, 2.32f, 4.25f, 6.63f};
                for (int k = 0; k < 4; ++k) {
                    v += std::sin(kTwoPi * f * ratios[k] * t) *
                         Synth::Pluck(t, 0.0008f, 0.09f * ring / (1.0f + k)) /
                         (1.0f + static_cast<float>(k) * 0.8f);
                }
                v *= 0.8f;
                break;
            }
            case 2: {  // zap: a square that drops in pitch
                // The factor falls from 2 to 0.5, so at pitch 1 the zap drops from 1300 Hz towards
                // 325 Hz. A moving pitch has to be summed into phase step by step; multiplying the
                // current f by t would bend it wrongly.
                const float f = 650.0f * pitch * (0.5f + 1.5f * std::exp(-t / 0.025f));
                const float dt = f / Synth::kRate;
                phase += dt;
                v = lp.Process(Synth::Square(phase, dt, 0.35f)) *
                    Synth::Pluck(t, 0.001f, 0.035f * ring) * 1.2f;
                break;
            }
            default: {  // thud: a low knock
                // Starts at 1.8 times the base, 252 Hz at pitch 1, and settles at 140 Hz within a
                // few hundredths of a second.
                const float f = 140.0f * pitch * (1.0f + 0.8f * std::exp(-t / 0.01f));
                phase += f / Synth::kRate;
                v = Synth::Sine(phase) * Synth::Pluck(t, 0.001f, 0.04f * ring) +
                    lp.Process(White(rng)) * Synth::Pluck(t, 0.0005f, 0.01f) * 0.8f;
                break;
            }
        }
        return v + tick;
    });
}

PcmBuffer SoundEffects::Goal() {
    PcmBuffer out = PcmBuffer::Seconds(2.4f, 2);
    float boomPhase = 0;
    out.Mix(Render(0.9f,
                   [&](float t) {
                       // Adds the current frequency as cycles per sample, so the boom slides from
                       // 145 Hz down towards 55 Hz without jumps in the wave.
                       boomPhase += (55.0f + 90.0f * std::exp(-t / 0.08f)) / Synth::kRate;
                       return Synth::Sine(boomPhase) * Synth::Pluck(t, 0.003f, 0.35f);
                   }),
            0.0f, 0.8f);
    out.Mix(Stereo(SawChord({57, 69, 73, 76, 81}, 0.9f, 0.8f, 5000), 1.0f), 0.0f, 0.8f);
    const int arp[6] = {81, 85, 88, 93, 97, 100};
    // Six bells start 0.07 seconds apart, from 0.05 to 0.4, and alternate between the two sides.
    for (int i = 0; i < 6; ++i) {
        out.Mix(Bell(Synth::NoteHz(static_cast<float>(arp[i])), 0.8f, 0.4f),
                0.05f + 0.07f * static_cast<float>(i), 0.35f, i % 2 ? 0.5f : -0.5f);
    }
    Noise rng(7);
    Biquad bp(Biquad::Type::BandPass, 1400, 0.6f);
    out.Mix(Stereo(Render(2.0f,
                          [&](float t) {
                              const float swell = std::min(1.0f, t / 0.25f) * std::exp(-t / 0.7f);
                              // The product of two slow sines at unrelated rates moves the level
                              // between 0.4 and 1, an uneven surge rather than a regular tremolo.
                              const float crowd = 0.7f + 0.3f * std::sin(kTwoPi * 3.1f * t) *
                                                             std::sin(kTwoPi * 1.7f * t);
                              return bp.Process(White(rng)) * swell * crowd;
                          }),
                   1.0f),
            0.05f, 0.35f);
    // Comes after the last Mix so that the layers share one room. They end by 2.05 seconds,
    // leaving the rest of the 2.4-second buffer to the tail.
    Reverb::Apply(out, 0.6f, 0.4f, 0.3f);
    return out;
}

PcmBuffer SoundEffects::LostGame() {
    PcmBuffer out = PcmBuffer::Seconds(2.9f);
    const int notes[4] = {64, 63, 62, 61};
    // Four notes fall a semitone at a time, starting 0.45 seconds apart. The filter and phase are
    // created anew for each, so no note inherits the ringing of the one before. The last starts at
    // 1.35 and is rendered for 1.4 seconds, ending at 2.75 of 2.9.
    for (int i = 0; i < 4; ++i) {
        const float length = i == 3 ? 1.1f : 0.38f;
        Biquad lp;
        float phase = 0;
        out.Mix(Render(length + 0.3f,
                       [&](float t) {
                           const float env = Synth::Adsr(t, length, 0.03f, 0.2f, 0.8f, 0.25f);
                           if (static_cast<int>(t * Synth::kRate) % 32 == 0)
                               lp.Set(Biquad::Type::LowPass, 300.0f + 1800.0f * env, 2.0f);
                           // Only the held last note gets vibrato: 1.2 percent either way at 5 Hz,
                           // faded in over the first half second.
                           const float vib = i == 3 ? 1.0f + 0.012f * std::sin(kTwoPi * 5.0f * t) *
                                                                 std::min(1.0f, t * 2)
                                                    : 1.0f;
                           const float hz = Synth::NoteHz(static_cast<float>(notes[i] - 12)) * vib;
                           phase += hz / Synth::kRate;
                           return lp.Process(Synth::Saw(phase, hz / Synth::kRate)) * env;
                       }),
                0.45f * static_cast<float>(i));
    }
    Reverb::Apply(out, 0.5f, 0.6f, 0.25f);
    return out;
}

PcmBuffer SoundEffects::WonGame() {
    PcmBuffer out = PcmBuffer::Seconds(3.4f, 2);
    const int run[4] = {60, 64, 67, 72};
    // Four octave pairs step up every 0.15 seconds while moving from -0.3 to 0.3 across the stereo
    // field. The full chord enters at 0.6, exactly where a fifth step would fall.
    for (int i = 0; i < 4; ++i) {
        out.Mix(SawChord({run[i], run[i] + 12}, 0.13f, 0.1f, 4000), 0.15f * static_cast<float>(i),
                0.7f, (static_cast<float>(i) - 1.5f) * 0.2f);
    }
    out.Mix(Stereo(SawChord({60, 72, 76, 79, 84}, 1.5f, 0.9f, 5000, 0.006f), 1.0f), 0.6f, 0.9f);
    Noise rng(21);
    for (int i = 0; i < 12; ++i) {
        // Walks up a five-note scale, starts it again after five bells and adds an octave from i =
        // 7 on. For i = 7 the index is 2, so the note is 84 + 4 + 12 = 100.
        const float note =
            84.0f +
            static_cast<float>(std::array<int, 5>{0, 2, 4, 7, 9}[static_cast<size_t>(i % 5)]) +
            (i > 6 ? 12.0f : 0.0f);
        out.Mix(Bell(Synth::NoteHz(note), 0.7f, 0.3f), 0.65f + 0.11f * static_cast<float>(i), 0.18f,
                rng.Range(-0.8f, 0.8f));
    }
    Reverb::Apply(out, 0.65f, 0.4f, 0.3f);
    return out;
}

PcmBuffer SoundEffects::ButtonClick() {
    Noise rng(3);
    Biquad hp(Biquad::Type::HighPass, 3000, 0.7f);
    return Render(0.07f, [&](float t) {
        return std::sin(kTwoPi * 2000 * t) * Synth::Pluck(t, 0.0008f, 0.012f) +
               0.4f * std::sin(kTwoPi * 3100 * t) * Synth::Pluck(t, 0.0008f, 0.006f) +
               hp.Process(White(rng)) * Synth::Pluck(t, 0.0002f, 0.001f) * 0.6f;
    });
}

PcmBuffer SoundEffects::GameStart() {
    // This length is a frame count, unlike the seconds used by the other effects.
    PcmBuffer out(3 * 44100);
    float phase = 0;
    const PcmBuffer beep = Render(0.2f, [&](float t) {
        const float hz = 784.0f;
        phase += hz / Synth::kRate;
        return (Synth::Square(phase, hz / Synth::kRate, 0.5f) * 0.35f +
                Synth::Sine(phase) * 0.65f) *
               Synth::Adsr(t, 0.13f, 0.003f, 0.05f, 0.7f, 0.05f);
    });
    // One rendered beep is reused at 0, 1 and 2 seconds, so the three are identical.
    for (int i = 0; i < 3; ++i) out.Mix(beep, static_cast<float>(i));
    // The rising chord: starts a fourth low and climbs into a major chord as "GO!" lands.
    const int chord[4] = {72, 76, 79, 84};
    std::vector<float> phases(4, 0.0f);
    out.Mix(Render(0.55f,
                   [&](float t) {
                       // The glide reaches its target after 0.45 of the 0.55 seconds. The
                       // smoothstep on rise eases both ends: at rise = 0.5 it is 0.25 * 2 = 0.5,
                       // so the notes are still 2.5 semitones low.
                       const float rise = std::min(1.0f, t / 0.45f);
                       const float env = std::min(1.0f, t / 0.05f) * (0.4f + 0.6f * rise);
                       float v = 0;
                       for (int k = 0; k < 4; ++k) {
                           const float hz =
                               Synth::NoteHz(static_cast<float>(chord[k]) -
                                             5.0f * (1.0f - rise * rise * (3 - 2 * rise)));
                           const float dt = hz / Synth::kRate;
                           phases[static_cast<size_t>(k)] += dt;
                           v += Synth::Saw(phases[static_cast<size_t>(k)], dt) * 0.5f +
                                Synth::Sine(phases[static_cast<size_t>(k)]) * 0.5f;
                       }
                       return v * 0.4f * env;
                   }),
            2.45f);
    return out;
}

PcmBuffer SoundEffects::CountdownFemale() {
    PcmBuffer out = PcmBuffer::Seconds(3.75f);
    const char* words[4] = {"three", "two", "one", "go"};
    // Words start on whole seconds, the same spacing as the beeps in GameStart. The last one is
    // set apart by a higher scale and gain, and each gets its own seed.
    for (int i = 0; i < 4; ++i) {
        const float scale = i == 3 ? 1.08f : 1.0f;
        out.Mix(FormantVoice::Speak(FormantVoice::Word(words[i], scale), 0.012f,
                                    static_cast<uint32_t>(i) + 1),
                static_cast<float>(i), i == 3 ? 1.2f : 1.0f);
    }
    Reverb::Apply(out, 0.3f, 0.5f, 0.12f);
    return out;
}

PcmBuffer SoundEffects::PositiveEffect() {
    PcmBuffer out = PcmBuffer::Seconds(1.0f);
    out.Mix(Bell(Synth::NoteHz(88), 0.9f, 0.35f), 0.0f, 0.8f);
    out.Mix(Bell(Synth::NoteHz(95), 0.9f, 0.45f), 0.08f, 0.8f);
    out.Mix(Render(0.6f,
                   [](float t) {
                       // hz is multiplied by t, so the heard pitch is the slope of 1500t + 3000t²,
                       // which is 1500 + 6000t. The chirp therefore climbs to 5100 Hz at 0.6
                       // seconds, not 3300. The half-sine envelope starts and ends it at silence.
                       const float hz = 1500.0f + 3000.0f * t;
                       return std::sin(kTwoPi * hz * t) * 0.15f *
                              std::sin(3.14159f * std::min(1.0f, t / 0.6f));
                   }),
            0.0f);
    Reverb::Apply(out, 0.5f, 0.3f, 0.25f);
    return out;
}

PcmBuffer SoundEffects::Freeze() {
    PcmBuffer out = PcmBuffer::Seconds(1.7f);
    Noise rng(11);
    Biquad bp;
    // The icy wind sinks from a centre of 9500 Hz to about 3000 Hz. It shares rng with the
    // crystals below, so changing its length reshuffles all of them.
    out.Mix(Render(1.2f,
                   [&](float t) {
                       if (static_cast<int>(t * Synth::kRate) % 32 == 0)
                           bp.Set(Biquad::Type::BandPass, 8000.0f * std::exp(-t * 1.4f) + 1500.0f,
                                  1.2f);
                       return bp.Process(White(rng)) * Synth::Pluck(t, 0.02f, 0.35f) * 1.2f;
                   }),
            0.0f, 0.7f);
    for (int i = 0; i < 26; ++i) {
        // Pitch, start and decay are drawn in separate statements to fix their order, as C++
        // leaves the order of evaluating function arguments open. The lambda then copies its
        // values and draws nothing itself.
        const float hz = rng.Range(2000, 7000);
        const float start = rng.Range(0.0f, 0.7f);
        const float tau = rng.Range(0.08f, 0.35f);
        out.Mix(Render(tau * 5,
                       [=](float t) {
                           return std::sin(kTwoPi * hz * t) * Synth::Pluck(t, 0.0008f, tau);
                       }),
                start, rng.Range(0.08f, 0.2f));
    }
    Reverb::Apply(out, 0.7f, 0.2f, 0.3f);
    return out;
}

PcmBuffer SoundEffects::Small() {
    Biquad lp(Biquad::Type::LowPass, 2500, 0.9f);
    float phase = 0;
    return Render(0.7f, [&](float t) {
        // Falls from 1000 Hz towards 180 Hz, with a 4 percent wobble at 22 Hz for a cartoonish
        // shrink.
        const float hz = (180.0f + 820.0f * std::exp(-t / 0.16f)) *
                         (1.0f + 0.04f * std::sin(kTwoPi * 22.0f * t));
        const float dt = hz / Synth::kRate;
        phase += dt;
        return lp.Process(Synth::Square(phase, dt, 0.4f)) *
               Synth::Adsr(t, 0.5f, 0.005f, 0.2f, 0.6f, 0.18f) * 0.7f;
    });
}

PcmBuffer SoundEffects::Thunder() {
    PcmBuffer out = PcmBuffer::Seconds(3.0f);
    Noise rng(13);
    // Three cracks, the later two at half level. The filter is new for each, but rng carries on,
    // so they differ in detail.
    for (float at : {0.0f, 0.16f, 0.42f}) {
        Biquad hp(Biquad::Type::HighPass, 1800, 0.7f);
        const float level = at == 0.0f ? 1.0f : 0.5f;
        out.Mix(Render(0.25f,
                       [&](float t) {
                           const float crackle = rng.Next() < 0.3f ? 1.0f : 0.3f;
                           return hp.Process(White(rng)) * Synth::Pluck(t, 0.0005f, 0.04f) *
                                  crackle;
                       }),
                at, level);
    }
    Biquad lp1(Biquad::Type::LowPass, 160, 0.7f), lp2(Biquad::Type::LowPass, 220, 0.7f);
    out.Mix(Render(2.9f,
                   [&](float t) {
                       const float lfo = 0.6f + 0.4f * Noise::Value(t * 9.0f, 0.5f, 5);
                       // Two low-passes in a row cut the highs more steeply than one. Little of
                       // the noise survives them, hence the gain of 4.
                       return lp2.Process(lp1.Process(White(rng))) * Synth::Pluck(t, 0.05f, 0.9f) *
                              lfo * 4.0f;
                   }),
            0.02f, 1.0f);
    out.Saturate(1.5f);
    return out;
}

PcmBuffer SoundEffects::Bomb() {
    PcmBuffer out = PcmBuffer::Seconds(2.3f);
    Noise rng(17);
    Biquad lp;
    // The blast starts bright at 3680 Hz and closes quickly towards 180 Hz, leaving a dull roar.
    out.Mix(Render(1.8f,
                   [&](float t) {
                       if (static_cast<int>(t * Synth::kRate) % 32 == 0)
                           lp.Set(Biquad::Type::LowPass, 180.0f + 3500.0f * std::exp(-t / 0.15f),
                                  0.8f);
                       return lp.Process(White(rng)) * Synth::Pluck(t, 0.001f, 0.45f) * 2.6f;
                   }),
            0.0f);
    float phase = 0;
    out.Mix(Render(1.0f,
                   [&](float t) {
                       // Starts high enough for a phone speaker to carry the thump.
                       phase += (55.0f + 110.0f * std::exp(-t / 0.07f)) / Synth::kRate;
                       return Synth::Sine(phase) * Synth::Pluck(t, 0.002f, 0.3f);
                   }),
            0.0f, 0.7f);
    Biquad bp(Biquad::Type::BandPass, 2500, 1.0f);
    out.Mix(Render(1.5f,
                   [&](float t) {
                       // Debris: at first 2 percent of the frames, then ever fewer, send a single
                       // noise value into bp, which rings briefly. Between them the filter is fed
                       // zeros, so its ringing can die away.
                       const float density = 0.02f * std::exp(-t / 0.5f);
                       return bp.Process(rng.Next() < density ? White(rng) : 0.0f) * 3.0f;
                   }),
            0.1f, 0.15f);
    // Driven before the reverb, so the room's tail follows the thickened blast and is not
    // saturated itself.
    out.Saturate(2.0f);
    Reverb::Apply(out, 0.6f, 0.6f, 0.2f);
    return out;
}

PcmBuffer SoundEffects::FireShoot() {
    Noise rng(19);
    Biquad bp;
    float phase = 0;
    return Render(0.75f, [&](float t) {
        // Both pieces give 3000 Hz at t = 0.2, so the filter rises and then falls without a jump.
        const float sweep = t < 0.2f ? 500.0f + 12500.0f * t : 3000.0f - 2000.0f * (t - 0.2f);
        if (static_cast<int>(t * Synth::kRate) % 32 == 0)
            bp.Set(Biquad::Type::BandPass, sweep, 1.1f);
        phase += (300.0f + 600.0f * std::min(1.0f, t / 0.15f)) / Synth::kRate;
        const float env = std::min(1.0f, t / 0.04f) * std::exp(-t / 0.22f);
        const float crackle = rng.Next() < 0.01f ? White(rng) * 2.0f : 0.0f;
        return (bp.Process(White(rng)) * 1.5f + Synth::Sine(phase) * 0.3f + crackle * 0.4f) * env;
    });
}

PcmBuffer SoundEffects::FireHit() {
    PcmBuffer out = PcmBuffer::Seconds(1.4f);
    Noise rng(23);
    float phase = 0;
    Biquad lp(Biquad::Type::LowPass, 900, 0.7f);
    out.Mix(Render(0.6f,
                   [&](float t) {
                       phase += (50.0f + 80.0f * std::exp(-t / 0.05f)) / Synth::kRate;
                       return Synth::Sine(phase) * Synth::Pluck(t, 0.001f, 0.15f) +
                              lp.Process(White(rng)) * Synth::Pluck(t, 0.001f, 0.08f);
                   }),
            0.0f);
    Biquad bp(Biquad::Type::BandPass, 3200, 1.2f);
    Biquad roar(Biquad::Type::BandPass, 900, 0.8f);
    out.Mix(Render(1.3f,
                   [&](float t) {
                       const float density = 0.06f * std::exp(-t / 0.4f);
                       // Here the density thins out the pops while their strength stays the same,
                       // so the crackle gets sparser instead of fading. Only the roar has an
                       // envelope.
                       const float pop = rng.Next() < density ? White(rng) * 3.0f : 0.0f;
                       return bp.Process(pop) +
                              roar.Process(White(rng)) * Synth::Pluck(t, 0.02f, 0.35f) * 0.8f;
                   }),
            0.02f, 0.8f);
    return out;
}

PcmBuffer SoundEffects::PowerUpEffect() {
    PcmBuffer out = PcmBuffer::Seconds(1.2f);
    const int scale[9] = {72, 74, 76, 79, 81, 84, 86, 88, 91};
    // Nine bells climb a scale 0.055 seconds apart; the last starts at 0.44 and ends at 1.04,
    // within the 1.2-second buffer.
    for (int i = 0; i < 9; ++i) {
        out.Mix(Bell(Synth::NoteHz(static_cast<float>(scale[i])), 0.6f, 0.25f, 0.8f),
                0.055f * static_cast<float>(i), 0.45f);
    }
    out.Mix(Render(0.7f,
                   [](float t) {
                       // Since hz itself grows with t, the heard pitch rises faster than this
                       // formula alone: from 200 Hz at the start to about 4100 Hz at 0.7 seconds.
                       const float hz = 400.0f * std::pow(2.0f, t * 4.0f);
                       return std::sin(kTwoPi * hz * t * 0.5f) * 0.12f *
                              std::sin(3.14159f * t / 0.7f);
                   }),
            0.0f);
    Reverb::Apply(out, 0.55f, 0.3f, 0.25f);
    return out;
}

PcmBuffer SoundEffects::PowerUpVoice() {
    PcmBuffer out = PcmBuffer::Seconds(1.1f);
    const auto keys = FormantVoice::Word("power up");
    PcmBuffer high = FormantVoice::Speak(keys, 0.0f, 31);
    PcmBuffer low = FormantVoice::Speak(FormantVoice::Word("power up", 0.5f), 0.0f, 37);
    // A touch of ring modulation makes the announcer a robot.
    for (int i = 0; i < high.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        // Swings the level between 0.5 and 1 sixty times a second. It is applied before mixing, so
        // the low voice underneath stays smooth.
        high.at(i) *= 0.75f + 0.25f * std::sin(kTwoPi * 60.0f * t);
    }
    out.Mix(high, 0.0f, 1.0f);
    out.Mix(low, 0.0f, 0.6f);
    // out is mono, so the echoes do not alternate sides.
    Reverb::Echo(out, 0.09f, 0.3f, 0.3f);
    return out;
}

PcmBuffer SoundEffects::ObstacleHit() {
    // The bell provides the buffer and its length, and the loop adds a very short burst of
    // high-passed noise on top for the moment of contact.
    PcmBuffer out = Bell(520.0f, 0.45f, 0.25f, 1.1f);
    Noise rng(29);
    Biquad hp(Biquad::Type::HighPass, 2500, 0.7f);
    for (int i = 0; i < out.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        out.at(i) += hp.Process(White(rng)) * Synth::Pluck(t, 0.0002f, 0.003f) * 0.6f;
    }
    return out;
}

}  // namespace game
