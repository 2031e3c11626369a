#pragma once

#include <cmath>

namespace game {

// sqrt(x^2 + y^2) without std::hypot's overflow care, which pixel distances never need.
inline float FastLength(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace game
