#pragma once

#include <utility>

#include "engine/render/AnimationCurve.h"

namespace engine {

// A particle setting: one constant, a random pick between two constants, or a curve (times
// 0..1) scaled by a multiplier.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve };

    Mode mode = Mode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curve;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}  // NOLINT: a number reads as a constant
    MinMaxCurve(float min, float max)
        : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve c)
        : mode(Mode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}

    // t: position on the curve (0..1); random: a draw in 0..1 for the two-constant mode.
    float Evaluate(float t, float random = 0.0f) const {
        switch (mode) {
            case Mode::TwoConstants:
                return constantMin + (constantMax - constantMin) * random;
            case Mode::Curve:
                return curve.Evaluate(t) * curveMultiplier;
            case Mode::Constant:
                break;
        }
        return constant;
    }
};

}  // namespace engine
