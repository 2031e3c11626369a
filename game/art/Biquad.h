#pragma once

namespace game {

// A second-order filter section (the well-known cookbook designs), run sample by sample.
// Coefficients can be changed while running for sweeps.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };

    Biquad() = default;
    Biquad(Type type, float frequency, float q, float rate = 44100.0f, float gainDb = 0.0f);
    void Set(Type type, float frequency, float q, float rate = 44100.0f, float gainDb = 0.0f);
    float Process(float x);
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace game
