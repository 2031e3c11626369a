/*
 * Computes normalised coefficients for a second-order section and filters one sample per call,
 * using the last two inputs and outputs. Changing coefficients leaves that history alone, so a
 * running signal carries on.
 */
#include "game/art/Biquad.h"

#include <algorithm>
#include <cmath>

namespace game {

Biquad::Biquad(Type type, float frequency, float q, float rate, float gainDb) {
    Set(type, frequency, q, rate, gainDb);
}

void Biquad::Set(Type type, float frequency, float q, float rate, float gainDb) {
    // Keeps the angle w below pi: at rate 44100 the cutoff stops at 19845. The floor on q below
    // keeps alpha finite.
    const float f = std::clamp(frequency, 10.0f, rate * 0.45f);
    const float w = 2.0f * 3.14159265f * f / rate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * std::max(0.05f, q));
    float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cw) * 0.5f, b1 = 1 - cw, b2 = (1 - cw) * 0.5f;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) * 0.5f, b1 = -(1 + cw), b2 = (1 + cw) * 0.5f;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::BandPass:  // constant 0 dB peak gain
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Peak: {
            // A is the square root of the peak's gain: 40 dB gives A = 10 and a gain of 100 at the
            // centre.
            const float A = std::pow(10.0f, gainDb / 40.0f);
            b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
            a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
            break;
        }
    }
    // Dividing by a0 here spares Process a division per sample.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first, or the previous sample would be lost.
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    // Denormals would slow long tails to a crawl.
    if (std::abs(y1_) < 1e-20f) y1_ = 0;
    return y;
}

}  // namespace game
