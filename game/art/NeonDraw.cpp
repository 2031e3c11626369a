/*
 * Builds glowing figures from circles, arcs and point lists, and draws them through calls on the
 * caller's Canvas2D. No state is kept here, so a result depends on the arguments and on what the
 * canvas already holds. Chevron and Spiral draw nothing: they return points, placed with Polar,
 * for the caller to stroke.
 */
#include "game/art/NeonDraw.h"

#include <cmath>

#include "game/art/NeonPalette.h"

namespace game {

void NeonDraw::GlassDisc(Canvas2D& canvas, Vector2 centre, float radius, Color tint,
                         float opacity) {
    // A fifth of the tint plus a small, slightly blue floor keeps the glass dark without going
    // black: tint (1, 0, 0) gives (0.22, 0.02, 0.03) in the middle.
    const Color inner{tint.r * 0.20f + 0.02f, tint.g * 0.20f + 0.02f, tint.b * 0.20f + 0.03f,
                      opacity};
    const Color outer{tint.r * 0.08f + 0.01f, tint.g * 0.08f + 0.01f, tint.b * 0.08f + 0.02f,
                      opacity};
    canvas.Fill(Shape::Circle(centre, radius), Paint::Radial(centre, radius, inner, outer));
}

void NeonDraw::Ring(Canvas2D& canvas, Vector2 centre, float radius, float width, Color color,
                    float reach, float strength) {
    canvas.Glow(Shape::Arc(centre, radius, 0, 360), width, color, reach, strength);
}

void NeonDraw::Knob(Canvas2D& canvas, Vector2 centre, float radius, Color color, Color rim) {
    canvas.Halo(Shape::Circle(centre, radius), color, radius * 0.9f, 0.8f);
    const Color light = NeonPalette::Mix(color, Color::white(), 0.35f);
    // The spot lies up and to the left, since y grows downwards. The blend reaches `color` 1.3
    // radii from it, a little short of the far edge at about 1.46 radii.
    const Vector2 spot{centre.x - radius * 0.3f, centre.y - radius * 0.35f};
    canvas.Fill(Shape::Circle(centre, radius), Paint::Radial(spot, radius * 1.3f, light, color));
    canvas.Glow(Shape::Arc(centre, radius - 2.0f, 0, 360), 4.0f, rim, radius * 0.5f, 0.7f, 0.4f);
}

void NeonDraw::DashedRing(Canvas2D& canvas, Vector2 centre, float radius, int count, float fill,
                          float width, Color color, float reach, float rotationDegrees) {
    // With count 12 and fill 0.55 each share is 30 degrees: a dash of 16.5, then a gap of 13.5. A
    // count of zero or less draws nothing.
    const float share = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float a0 = rotationDegrees + share * static_cast<float>(i);
        canvas.Glow(Shape::Arc(centre, radius, a0, a0 + share * fill), width, color, reach);
    }
}

std::vector<engine::Vector2> NeonDraw::Chevron(Vector2 tip, float size, float angleDegrees,
                                               float spread) {
    // The arms run backwards from the tip: pointing up with spread 55, they lie at 125 and 235
    // degrees. The tip stays in the middle so an open polyline passes through it.
    return {Polar(tip, size, angleDegrees + 180.0f - spread), tip,
            Polar(tip, size, angleDegrees + 180.0f + spread)};
}

std::vector<engine::Vector2> NeonDraw::Spiral(Vector2 centre, float r0, float r1, float a0,
                                              float a1, int steps) {
    std::vector<Vector2> out;
    // Both ends are included, giving steps + 1 points. `steps` must be at least 1, as 0 would
    // divide zero by zero.
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(Polar(centre, r0 + (r1 - r0) * t, a0 + (a1 - a0) * t));
    }
    return out;
}

engine::Vector2 NeonDraw::Polar(Vector2 centre, float radius, float angleDegrees) {
    const float a = angleDegrees * 3.14159265f / 180.0f;
    // Sine on x and minus cosine on y put 0 degrees at the top and 90 at the right.
    return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

}  // namespace game
