#pragma once

namespace game {

// Oscillators and envelopes for the generated sounds. Phases are in cycles (0..1); `dt` is
// the phase step per sample, used to band-limit the edges of saw and square waves.
class Synth {
public:
    static constexpr float kRate = 44100.0f;

    static float NoteHz(float midiNote);
    static float Sine(float phase);
    static float Saw(float phase, float dt);
    static float Square(float phase, float dt, float width = 0.5f);
    // Attack, decay to sustain while the gate (length seconds) is held, then release.
    static float Adsr(float t, float length, float attack, float decay, float sustain,
                      float release);
    // A fast attack then an exponential decay with time constant tau.
    static float Pluck(float t, float attack, float tau);
    // Wraps a phase into [0, 1).
    static float Wrap(float phase);
};

}  // namespace game
