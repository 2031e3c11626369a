/*
 * Renders a stereo music loop in one go. The helpers each synthesise one drum hit, note or chord,
 * and Render places these on five separate tracks by beat and bar. The tracks stay apart because
 * they are treated differently: arpeggio and lead get an echo, bass and pads duck under the kick.
 * Only then are they summed, given a shared reverb and brought to level. The end has to lead into
 * the start, which shapes the reverb and the lead's first glide.
 */
#include "game/art/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "game/art/Biquad.h"
#include "game/art/Noise.h"
#include "game/art/Reverb.h"
#include "game/art/Synth.h"

namespace game {
namespace {

// Notes are placed in seconds derived from these two, so a new tempo moves them all, while the
// decay times inside the drums stay as they are.
constexpr float kBeat = 60.0f / MusicLoop::kBeatsPerMinute;
constexpr float kBar = kBeat * 4.0f;

// A minor: i - VI - III - VII, twice. Chord tones as MIDI notes around middle C.
const int kChords[MusicLoop::kBars][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62},
                                          {57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};

// A sine that drops from 156 Hz towards 46 Hz, with a short click on top for the attack. After
// 0.03 s it is at 46 + 110 * 0.37, about 86 Hz.
PcmBuffer Kick() {
    PcmBuffer b = PcmBuffer::Seconds(0.35f);
    float phase = 0;
    for (int i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        const float hz = 46.0f + 110.0f * std::exp(-t / 0.03f);
        // The pitch changes at every sample, so the phase is summed step by step to keep the sine
        // unbroken.
        phase += hz / Synth::kRate;
        // The click rises within 0.5 ms, so it does not start with a jump, and is back at zero
        // after 4 ms.
        const float click =
            (t < 0.004f) ? std::min(1.0f, t / 0.0005f) * (1.0f - t / 0.004f) * 0.4f : 0.0f;
        b.at(i) = (Synth::Sine(phase) * Synth::Pluck(t, 0.002f, 0.12f) + click) * 0.95f;
    }
    return b;
}

// High-passed noise over a 185 Hz tone. The tone decays in half the time of the noise, so the hit
// starts with body and ends as a rattle.
PcmBuffer Snare(uint32_t seed) {
    PcmBuffer b = PcmBuffer::Seconds(0.3f);
    Noise rng(seed);
    Biquad hp(Biquad::Type::HighPass, 1200, 0.7f);
    float phase = 0;
    for (int i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        phase += 185.0f / Synth::kRate;
        const float noise = hp.Process(rng.Next() * 2.0f - 1.0f) * Synth::Pluck(t, 0.001f, 0.07f);
        const float tone = Synth::Sine(phase) * Synth::Pluck(t, 0.001f, 0.035f);
        b.at(i) = noise * 0.7f + tone * 0.5f;
    }
    return b;
}

PcmBuffer Hat(uint32_t seed, float tau) {
    // The length follows the decay, so one function serves both hats: 0.012 gives 0.072 s and 0.05
    // gives 0.3 s.
    PcmBuffer b = PcmBuffer::Seconds(tau * 6.0f);
    Noise rng(seed);
    Biquad hp(Biquad::Type::HighPass, 7500, 0.8f);
    for (int i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        b.at(i) = hp.Process(rng.Next() * 2.0f - 1.0f) * Synth::Pluck(t, 0.0005f, tau);
    }
    return b;
}

// A saw-and-square bass note through a closing low-pass.
PcmBuffer Bass(int note, float length) {
    // The extra 0.05 s makes room for the 0.04 s release after the note's length.
    PcmBuffer b = PcmBuffer::Seconds(length + 0.05f);
    const float hz = Synth::NoteHz(static_cast<float>(note));
    Biquad lp;
    float phase = 0;
    for (int i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        // The cutoff falls from 1120 Hz towards 220 Hz. Updating it every 16 samples saves work,
        // and sample 0 is included, so the filter is set before it is used.
        if (i % 16 == 0)
            lp.Set(Biquad::Type::LowPass, 220.0f + 900.0f * std::exp(-t / 0.08f), 1.2f);
        const float dt = hz / Synth::kRate;
        phase += dt;
        // Half the phase and half the step put the square an octave below the saw.
        const float v =
            Synth::Saw(phase, dt) * 0.6f + Synth::Square(phase * 0.5f, dt * 0.5f) * 0.4f;
        b.at(i) = lp.Process(v) * Synth::Adsr(t, length, 0.004f, 0.1f, 0.7f, 0.04f);
    }
    return b;
}

// Two detuned saws per note and side, soft attack; one stereo buffer per chord.
PcmBuffer Pad(const int (&chord)[3], float length) {
    const float release = 0.5f;
    PcmBuffer b = PcmBuffer::Seconds(length + release, 2);
    for (int ch = 0; ch < 2; ++ch) {
        Biquad lp(Biquad::Type::LowPass, 1700, 0.6f);
        float phases[6];
        float steps[6];
        // Six saws per side: k / 2 picks the chord note and k % 2 the direction of detuning. On
        // the first side a pair runs at 0.9955 and 1.0045 times the pitch; on the second the signs
        // swap and the spread is 1.15 times as wide, so the two sides never move alike.
        for (int k = 0; k < 6; ++k) {
            const float detune = 1.0f + ((k % 2) ? 0.0045f : -0.0045f) * (ch == 0 ? 1.0f : -1.15f);
            // Staggered starts keep the saws from jumping at the same moment. Some start above 1,
            // and the wrap in the loop below brings them back.
            phases[k] = 0.17f * static_cast<float>(k + ch * 3);
            steps[k] = Synth::NoteHz(static_cast<float>(chord[k / 2])) * detune / Synth::kRate;
        }
        for (int i = 0; i < b.frames(); ++i) {
            const float t = static_cast<float>(i) / Synth::kRate;
            float v = 0;
            for (int k = 0; k < 6; ++k) {
                phases[k] += steps[k];
                if (phases[k] >= 1.0f) phases[k] -= 1.0f;
                v += Synth::Saw(phases[k], steps[k]);
            }
            b.at(i, ch) =
                lp.Process(v / 6.0f) * Synth::Adsr(t, length, 0.35f, 0.5f, 0.85f, release);
        }
    }
    return b;
}

PcmBuffer Pluck(int note, float tau) {
    PcmBuffer b = PcmBuffer::Seconds(tau * 5.0f);
    const float hz = Synth::NoteHz(static_cast<float>(note));
    Biquad lp;
    float phase = 0;
    for (int i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        // The cutoff closes from 4400 Hz towards 900 Hz, so the note starts bright and darkens as
        // it fades.
        if (i % 16 == 0)
            lp.Set(Biquad::Type::LowPass, 900.0f + 3500.0f * std::exp(-t / 0.05f), 1.0f);
        const float dt = hz / Synth::kRate;
        phase += dt;
        b.at(i) = lp.Process(Synth::Square(phase, dt, 0.3f)) * Synth::Pluck(t, 0.002f, tau);
    }
    return b;
}

// One melody note that slides in from the previous one. The buffer runs 0.25 s past the length to
// hold the 0.2 s release.
PcmBuffer Lead(int note, int previous, float length) {
    PcmBuffer b = PcmBuffer::Seconds(length + 0.25f);
    Biquad lp(Biquad::Type::LowPass, 2600, 0.8f);
    const float target = Synth::NoteHz(static_cast<float>(note));
    float phase = 0, phase2 = 0.3f;
    for (int i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        // The glide from the previous note is over after a quarter second.
        const float glide = t < 0.25f ? std::exp(-t / 0.04f) : 0.0f;
        // The slide runs in note numbers, not Hz, so it is even to the ear. From 72 to 76, after
        // 0.04 s it stands at 76 - 4 * 0.37, about 74.5.
        const float base = glide > 0.0f ? Synth::NoteHz(static_cast<float>(note) +
                                                        static_cast<float>(previous - note) * glide)
                                        : target;
        // The vibrato fades in over 0.3 s, which leaves the start of the note steady while it
        // slides.
        const float vib =
            1.0f + 0.006f * std::sin(6.2831853f * 5.2f * t) * std::min(1.0f, t / 0.3f);
        const float hz = base * vib;
        const float dt = hz / Synth::kRate;
        phase += dt;
        // The second saw runs 0.4% sharp, so the two drift against each other and thicken the
        // sound.
        phase2 += dt * 1.004f;
        const float v = Synth::Saw(phase, dt) * 0.5f + Synth::Saw(phase2, dt) * 0.5f;
        b.at(i) = lp.Process(v) * Synth::Adsr(t, length, 0.02f, 0.2f, 0.75f, 0.2f);
    }
    return b;
}

// A reverb whose tail wraps: the loop's last seconds are played into the room first, so
// its start hears the echo of its end.
void LoopReverb(PcmBuffer& loop, float size, float damping, float wet) {
    // Up to 2.5 s of lead-in, or the whole loop if it is shorter than that.
    const int preRoll = std::min(loop.frames(), static_cast<int>(2.5f * Synth::kRate));
    PcmBuffer padded(loop.frames() + preRoll, loop.channels());
    // Placed so that this copy ends exactly where the lead-in does. A 16 s loop starts at -13.5 s,
    // and only its last 2.5 s fall inside the buffer.
    padded.Mix(loop, -loop.seconds() + static_cast<float>(preRoll) / Synth::kRate);
    padded.Mix(loop, static_cast<float>(preRoll) / Synth::kRate);
    Reverb::Apply(padded, size, damping, wet);
    // Drops the lead-in and copies back as many frames as the loop had, so its length is
    // unchanged. The tail past the end is not needed: the lead-in has already put it under the
    // start.
    for (int f = 0; f < loop.frames(); ++f) {
        for (int c = 0; c < loop.channels(); ++c) loop.at(f, c) = padded.at(f + preRoll, c);
    }
}

}  // namespace

PcmBuffer MusicLoop::Render() {
    // The length is rounded once for the whole loop and shared by every track, so rounding does
    // not add up bar by bar.
    const int frames = static_cast<int>(std::lround(kBar * kBars * Synth::kRate));
    PcmBuffer drums(frames, 2), bass(frames, 2), pads(frames, 2), arp(frames, 2), lead(frames, 2);

    const PcmBuffer kick = Kick();
    const PcmBuffer snare = Snare(3);
    const PcmBuffer hatShort = Hat(5, 0.012f);
    const PcmBuffer hatOpen = Hat(6, 0.05f);
    for (int beat = 0; beat < kBars * 4; ++beat) {
        const float t = static_cast<float>(beat) * kBeat;
        drums.Mix(kick, t, 0.9f, 0.0f, true);
        // Beats count from 0, so odd ones are the second and fourth of each bar. The open hat
        // falls halfway between kicks and the short ones on the quarters around it.
        if (beat % 2 == 1) drums.Mix(snare, t, 0.55f, 0.05f, true);
        drums.Mix(hatOpen, t + kBeat * 0.5f, 0.22f, 0.25f, true);
        drums.Mix(hatShort, t + kBeat * 0.25f, 0.12f, -0.3f, true);
        drums.Mix(hatShort, t + kBeat * 0.75f, 0.12f, -0.3f, true);
    }

    // The lead plays a two-bar phrase over the second half; the arpeggio runs throughout.
    // Notes repeat all through the loop: each is rendered once.
    std::map<int, PcmBuffer> bassNotes, plucks;
    // Each chord's pad is rendered once and reused where the progression repeats.
    std::vector<PcmBuffer> padOf;
    // Four pads serve eight bars because the second half of kChords repeats the first. If that
    // half changes, bass and arpeggio follow but the pads do not. Each pad lasts 0.45 s into the
    // next bar, so the chords blend.
    for (int bar = 0; bar < 4; ++bar) padOf.push_back(Pad(kChords[bar], kBar - 0.05f));
    // One note per beat for bars 4 to 7; with more bars the index below would run past these
    // sixteen.
    const int melody[16] = {69, 72, 76, 74, 72, 69, 67, 69, 72, 71, 67, 64, 62, 64, 67, 71};
    for (int bar = 0; bar < kBars; ++bar) {
        const float t0 = static_cast<float>(bar) * kBar;
        const int(&chord)[3] = kChords[bar];
        pads.Mix(padOf[static_cast<size_t>(bar % 4)], t0, 0.5f, 0.0f, true);
        for (int e = 0; e < 8; ++e) {
            // Two octaves below the chord's first note, with every second eighth an octave higher:
            // 57 gives 33 and 45 in turn. All bass notes have the same length, so the note number
            // alone can serve as the key.
            const int root = chord[0] - 24 + ((e % 2) ? 12 : 0);
            auto it = bassNotes.find(root);
            if (it == bassNotes.end())
                it = bassNotes.emplace(root, Bass(root, kBeat * 0.5f - 0.03f)).first;
            bass.Mix(it->second, t0 + static_cast<float>(e) * kBeat * 0.5f, 0.55f, 0.0f, true);
        }
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 4};
        for (int s = 0; s < 16; ++s) {
            const int step = pattern[s % 8];
            // Steps 0 to 2 are the chord an octave up, and 3 and 4 carry on into the next octave.
            // For 57, 60, 64 the pattern plays 69, 72, 76, 81, 76, 72, 69, 84.
            const int note = chord[step % 3] + 12 + (step >= 3 ? 12 : 0);
            auto it = plucks.find(note);
            if (it == plucks.end()) it = plucks.emplace(note, Pluck(note, 0.09f)).first;
            arp.Mix(it->second, t0 + static_cast<float>(s) * kBeat * 0.25f, 0.22f,
                    (s % 2) ? 0.35f : -0.35f, true);
        }
        if (bar >= 4) {
            for (int n = 0; n < 4; ++n) {
                const int i = (bar - 4) * 4 + n;
                // Adding 15 modulo 16 steps back by one without going negative. The first note
                // thus slides from the last one, 71, which is what sounds before it when the loop
                // repeats.
                const int prev = melody[(i + 15) % 16];
                lead.Mix(Lead(melody[i], prev, kBeat * 0.9f), t0 + static_cast<float>(n) * kBeat,
                         0.3f, 0.1f, true);
            }
        }
    }
    // A delay of three quarters of a beat is three arpeggio steps, so the echoes land on the grid
    // between later notes.
    Reverb::Echo(arp, kBeat * 0.75f, 0.45f, 0.5f, true);
    Reverb::Echo(lead, kBeat * 0.75f, 0.35f, 0.4f, true);

    // Bass and pads duck under every kick.
    for (int f = 0; f < frames; ++f) {
        const float t = std::fmod(static_cast<float>(f) / Synth::kRate, kBeat);
        // At the kick the gain is 0.35, and 0.11 s later about 0.76. The kick falls on every beat,
        // so the time within the beat is also the time since the last kick.
        const float duck = 1.0f - 0.65f * std::exp(-t / 0.11f);
        for (int c = 0; c < 2; ++c) {
            bass.at(f, c) *= duck;
            pads.at(f, c) *= duck;
        }
    }

    PcmBuffer mix(frames, 2);
    mix.Mix(drums, 0);
    mix.Mix(bass, 0);
    mix.Mix(pads, 0);
    mix.Mix(arp, 0);
    mix.Mix(lead, 0);
    LoopReverb(mix, 0.55f, 0.5f, 0.22f);
    // Levelling first means the saturation is driven equally hard however loud the tracks add up.
    // It changes the level again, so the final one is set afterwards.
    mix.Normalize(1.0f);
    mix.Saturate(1.2f);
    mix.Normalize(0.85f);
    return mix;
}

}  // namespace game
