#pragma once

#include "engine/storage/JsonUtility.h"

namespace game {

// Size of the bar image every layout is built from; the outline depends on it, so the art
// generator draws the bar from the same numbers. The image's pivot is its centre.
struct BarSpriteMetrics {
    float width = 20.0f;    // pixels
    float height = 120.0f;  // pixels, along the bar
    float pixelsPerUnit = 100.0f;

    // Length of a bar in world units.
    float length() const { return height / pixelsPerUnit; }
    // Upper edge of the image's local bounds, world units.
    float upperBoundY() const { return length() * 0.5f; }

    bool operator==(const BarSpriteMetrics&) const = default;
};

NEON_JSON_RECORD(BarSpriteMetrics, width, height, pixelsPerUnit);

}  // namespace game
