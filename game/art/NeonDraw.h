#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/art/Canvas2D.h"

namespace game {

// Recurring pieces of the neon look, built on Canvas2D: glass discs, tubes, arrows.
class NeonDraw {
public:
    using Vector2 = engine::Vector2;
    using Color = engine::Color;

    // A dark, faintly tinted glass disc (what the table shows through).
    static void GlassDisc(Canvas2D& canvas, Vector2 centre, float radius, Color tint,
                          float opacity = 0.88f);
    // A neon ring tube: width in pixels, halo reach in pixels.
    static void Ring(Canvas2D& canvas, Vector2 centre, float radius, float width, Color color,
                     float reach, float strength = 1.0f);
    // A glowing knob: bright saturated disc with a lighter spot and a rim.
    static void Knob(Canvas2D& canvas, Vector2 centre, float radius, Color color, Color rim);
    // Dashes along a circle: `count` arcs, each `fill` of its share of the turn.
    static void DashedRing(Canvas2D& canvas, Vector2 centre, float radius, int count, float fill,
                           float width, Color color, float reach, float rotationDegrees = 0);
    // An arrow head (chevron) pointing along angleDegrees (0 = up), apex at tip.
    static std::vector<Vector2> Chevron(Vector2 tip, float size, float angleDegrees,
                                        float spread = 55.0f);
    // Points along an Archimedean spiral, from radius r0 at a0 to r1 at a1 (degrees, 0 = up).
    static std::vector<Vector2> Spiral(Vector2 centre, float r0, float r1, float a0, float a1,
                                       int steps = 48);
    // A rotated point around centre (0 degrees = up, clockwise on screen).
    static Vector2 Polar(Vector2 centre, float radius, float angleDegrees);
};

}  // namespace game
