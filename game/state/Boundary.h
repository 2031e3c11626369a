#pragma once

namespace game {

// A paddle's or the puck's box in world units, read from the four children of a boundary holder.
struct Boundary {
    float Up = 0.0f;
    float Down = 0.0f;
    float Left = 0.0f;
    float Right = 0.0f;

    constexpr Boundary() = default;
    constexpr Boundary(float up, float down, float left, float right)
        : Up(up), Down(down), Left(left), Right(right) {}

    constexpr bool operator==(const Boundary&) const = default;
};

}  // namespace game
