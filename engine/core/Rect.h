/*
 * Two constexpr value types for axis-aligned areas, one stored as corner and size, the other as
 * centre and half size. The remaining corners and sizes are derived on demand, so moving x or
 * center shifts the area without resizing it.
 */
#pragma once

#include <ostream>

#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned rectangle: x, y is its minimum corner (lower left in screen and world space).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The upper edges are excluded, so of two rectangles side by side just one claims a point on
    // the shared edge: x = 10 is outside a Rect from 0 to 10 but inside the next, from 10 to 20. A
    // zero width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ')';
}

// World-space bounds: a centre and half sizes.
struct Bounds {
    Vector2 center;
    Vector2 extents;

    constexpr Vector2 size() const { return extents * 2.0f; }
    constexpr Vector2 min() const { return center - extents; }
    constexpr Vector2 max() const { return center + extents; }
    // Unlike Rect, both edges count: centre 5 with extent 5 includes 0 and 10.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
};

}  // namespace engine
