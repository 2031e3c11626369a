/*
 * Builds spoken words from timed key points. Word supplies a key list and Speak renders it: as the
 * samples go by, At looks up the blended settings for the moment, and these steer a buzz through
 * three band-pass filters and noise through a fourth. Key times must not fall within a list,
 * because At searches forwards and Speak takes the length from the last key.
 */
#include "game/art/FormantVoice.h"

#include <algorithm>
#include <cmath>

#include "game/art/Biquad.h"
#include "game/art/Noise.h"
#include "game/art/Synth.h"

namespace game {
namespace {

// The values are listed in the order of Key's fields, so a field added to Key needs its place here
// too, or it comes out as zero between key points.
FormantVoice::Key Lerp(const FormantVoice::Key& a, const FormantVoice::Key& b, float t) {
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    return {m(a.time, b.time),       m(a.f1, b.f1),         m(a.f2, b.f2),
            m(a.f3, b.f3),           m(a.voiced, b.voiced), m(a.noise, b.noise),
            m(a.noiseHz, b.noiseHz), m(a.pitch, b.pitch)};
}

FormantVoice::Key At(const std::vector<FormantVoice::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            // t is already past the previous key here, so two keys with the same time make a
            // sudden step rather than a division by zero. The floor only matters for gaps under
            // 0.01 ms.
            const float span = std::max(1e-5f, keys[i].time - keys[i - 1].time);
            return Lerp(keys[i - 1], keys[i], (t - keys[i - 1].time) / span);
        }
    }
    return keys.back();
}

}  // namespace

PcmBuffer FormantVoice::Speak(const std::vector<Key>& keys, float vibratoDepth, uint32_t seed) {
    // The code below reads the first and last key, so an empty list ends here with a single frame.
    if (keys.empty()) return PcmBuffer(1);
    // During the extra 50 ms At keeps returning the last key. Word's lists end with buzz and hiss
    // at zero, which leaves this time for the filters to ring out.
    PcmBuffer out = PcmBuffer::Seconds(keys.back().time + 0.05f);
    Biquad f1, f2, f3, hiss, tilt(Biquad::Type::LowPass, 3800, 0.7f);
    Noise rng(seed);
    float phase = 0;
    Key k = keys.front();
    for (int i = 0; i < out.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        if (i % 32 == 0) {  // formants move slowly: refresh the filters every 32 samples
            // Runs at sample 0 as well, so the filters are set before their first use. Levels and
            // pitch come from k too and move in the same steps.
            k = At(keys, t);
            // Dividing the centre by a fixed number keeps the bandwidth constant while the formant
            // moves: 450 Hz gives a Q of 5, 900 Hz a Q of 10, both 90 Hz wide.
            f1.Set(Biquad::Type::BandPass, k.f1, k.f1 / 90.0f);
            f2.Set(Biquad::Type::BandPass, k.f2, k.f2 / 120.0f);
            f3.Set(Biquad::Type::BandPass, k.f3, k.f3 / 180.0f);
            hiss.Set(Biquad::Type::BandPass, k.noiseHz, 1.4f);
        }
        const float hz = k.pitch * (1.0f + vibratoDepth * std::sin(6.2831853f * 5.5f * t));
        const float dt = hz / Synth::kRate;
        // Adding up steps keeps the wave continuous while the pitch changes; computing it from hz
        // * t would make it jump.
        phase += dt;
        // A buzz with a little breath in it.
        const float white = rng.Next() * 2.0f - 1.0f;
        const float source = (Synth::Saw(phase, dt) * 0.8f + white * 0.08f) * k.voiced;
        const float voiced =
            f1.Process(source) * 1.0f + f2.Process(source) * 0.7f + f3.Process(source) * 0.35f;
        const float consonant = hiss.Process(white) * k.noise;
        out.at(i) = tilt.Process(voiced * 2.2f + consonant * 1.6f);
    }
    return out;
}

// Only the pitch column is scaled. The formants stay put, so the vowels keep their character at
// another pitch. A word that matches none of the tests gets the last list.
std::vector<FormantVoice::Key> FormantVoice::Word(const std::string& word, float pitchScale) {
    const float p = pitchScale;
    if (word == "three") {
        // Hiss alone for the first 0.09 s, then the buzz takes over while f2 climbs from 1200 to
        // 2750 Hz. The silent first key turns the onset into a 10 ms ramp.
        return {{0.00f, 350, 1200, 1600, 0, 0, 6500, 235 * p},
                {0.01f, 350, 1200, 1600, 0, 0.35f, 6500, 235 * p},
                {0.09f, 350, 1200, 1600, 0, 0.3f, 6000, 235 * p},
                {0.11f, 350, 1200, 1600, 0.6f, 0.04f, 5000, 232 * p},
                {0.17f, 320, 2300, 3000, 1, 0, 5000, 228 * p},
                {0.25f, 290, 2750, 3300, 1, 0, 5000, 220 * p},
                {0.40f, 290, 2750, 3300, 0.8f, 0, 5000, 200 * p},
                {0.46f, 290, 2750, 3300, 0, 0, 5000, 195 * p}};
    }
    if (word == "two") {
        return {{0.00f, 330, 1100, 2600, 0, 0, 4500, 232 * p},
                {0.02f, 330, 1100, 2600, 0, 0.6f, 4500, 232 * p},
                {0.035f, 330, 1100, 2600, 0, 0.25f, 2200, 232 * p},
                {0.07f, 330, 1100, 2600, 0.9f, 0.04f, 2200, 230 * p},
                {0.15f, 320, 900, 2500, 1, 0, 2200, 222 * p},
                {0.35f, 320, 850, 2450, 0.8f, 0, 2200, 200 * p},
                {0.42f, 320, 850, 2450, 0, 0, 2200, 195 * p}};
    }
    if (word == "one") {
        return {{0.00f, 300, 650, 2300, 0, 0, 2000, 230 * p},
                {0.02f, 300, 650, 2300, 0.6f, 0, 2000, 230 * p},
                {0.08f, 450, 900, 2500, 1, 0, 2000, 228 * p},
                {0.14f, 720, 1250, 2800, 1, 0, 2000, 225 * p},
                {0.26f, 650, 1400, 2800, 1, 0, 2000, 215 * p},
                {0.30f, 250, 1700, 2700, 0.45f, 0, 2000, 205 * p},
                {0.40f, 250, 1700, 2700, 0.3f, 0, 2000, 198 * p},
                {0.46f, 250, 1700, 2700, 0, 0, 2000, 195 * p}};
    }
    if (word == "go") {
        // The pitch climbs from 250 to 290 Hz before it falls, where the three number words never
        // rise.
        return {{0.00f, 450, 1000, 2600, 0, 0, 1800, 250 * p},
                {0.015f, 450, 1000, 2600, 0.2f, 0.5f, 1800, 250 * p},
                {0.04f, 450, 1000, 2600, 0.9f, 0, 1800, 270 * p},
                {0.10f, 560, 950, 2600, 1, 0, 1800, 290 * p},
                {0.30f, 420, 850, 2500, 1, 0, 1800, 260 * p},
                {0.50f, 400, 820, 2500, 0.7f, 0, 1800, 215 * p},
                {0.58f, 400, 820, 2500, 0, 0, 1800, 205 * p}};
    }
    // "power up"
    return {{0.00f, 750, 1250, 2600, 0, 0, 1200, 150 * p},
            {0.01f, 750, 1250, 2600, 0, 0.5f, 1200, 150 * p},
            {0.04f, 750, 1250, 2600, 0.9f, 0, 1200, 152 * p},
            {0.16f, 450, 900, 2400, 1, 0, 1200, 150 * p},
            {0.22f, 450, 1200, 1600, 1, 0, 1200, 148 * p},
            {0.34f, 500, 1350, 1700, 1, 0, 1200, 146 * p},
            {0.40f, 500, 1350, 1700, 0.6f, 0, 1200, 150 * p},
            {0.44f, 700, 1300, 2600, 1, 0, 1200, 165 * p},
            {0.60f, 700, 1300, 2600, 0.9f, 0, 1200, 150 * p},
            {0.64f, 700, 1300, 2600, 0, 0, 1000, 140 * p},
            {0.70f, 700, 1300, 2600, 0, 0.4f, 1000, 140 * p},
            {0.74f, 700, 1300, 2600, 0, 0, 1000, 140 * p}};
}

}  // namespace game
