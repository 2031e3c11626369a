#pragma once

#include <utility>

#include "engine/core/Color.h"
#include "engine/render/Gradient.h"

namespace engine {

// A particle colour: one colour, a random blend between two, or a gradient over 0..1.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient };

    Mode mode = Mode::Color;
    engine::Color color = engine::Color::white();
    engine::Color colorMin = engine::Color::white();
    engine::Color colorMax = engine::Color::white();
    engine::Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(engine::Color c) : color(c) {}  // NOLINT: a colour reads as itself
    MinMaxGradient(engine::Color min, engine::Color max)
        : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(engine::Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}  // NOLINT

    engine::Color Evaluate(float t, float random = 0.0f) const {
        switch (mode) {
            case Mode::TwoColors:
                return engine::Color::Lerp(colorMin, colorMax, random);
            case Mode::Gradient:
                return gradient.Evaluate(t);
            case Mode::Color:
                break;
        }
        return color;
    }
};

}  // namespace engine
