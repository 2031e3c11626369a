#pragma once

namespace engine {

// Where content sits in a rectangle: rows from the top, columns from the left (so value / 3 is
// the row and value % 3 the column).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Horizontal place 0, 0.5 or 1 (left to right); vertical place 0, 0.5 or 1 (TOP to bottom).
constexpr float AnchorColumn(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
constexpr float AnchorRow(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine
