/*
 * Paints the layers of a table scene: a backdrop, the rink markings and a particle layer made for
 * scrolling. Each public method wraps its environment number into 0..5, takes the colours from
 * ThemeOf, paints a Canvas2D and makes a new sprite of it. Backdrops 0 to 4 start from a shared
 * gradient and add their own scene; backdrop 5 paints its upper half itself and mirrors it. Costly
 * noise is mostly worked out on smaller canvases and stretched. Painting order matters, since
 * later shapes cover or brighten earlier ones.
 */
#include "game/art/EnvironmentArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtMetrics.h"
#include "game/art/Canvas2D.h"
#include "game/art/NeonDraw.h"
#include "game/art/NeonPalette.h"
#include "game/art/Noise.h"

namespace game {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using Blend = Canvas2D::Blend;

// The backdrop painters loop over these sizes rather than asking the canvas, so the canvas passed
// to them must measure kW by kH.
constexpr int kW = ArtMetrics::kBackgroundWidth;
constexpr int kH = ArtMetrics::kBackgroundHeight;
constexpr float kWf = static_cast<float>(kW);
constexpr float kHf = static_cast<float>(kH);

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float SmoothStep(float a, float b, float v) {
    // The edges a and b must differ, or this divides by zero. The result is 0 up to a, 1 from b
    // on, and eases in between: a quarter of the way gives 0.0625 * 2.5, about 0.16.
    const float t = Clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// The colours an environment is dressed in.
struct Theme {
    Color top, middle, bottom;  // backdrop gradient
    Color line;                 // rink markings and grids
    Color warm, cool;           // the player's and the opponent's ends
    Color particle;             // the drifting top layer
};

// The values fill Theme by position, in the order of its fields, so reordering those fields would
// silently swap colours. Callers pass 0..5; the default branch is environment 5.
Theme ThemeOf(int e) {
    switch (e) {
        case 0:
            return {{0.05f, 0.02f, 0.14f, 1},       {0.07f, 0.02f, 0.17f, 1},
                    {0.02f, 0.01f, 0.07f, 1},       NeonPalette::Hsv(275, 0.7f, 1),
                    NeonPalette::Hsv(320, 0.8f, 1), NeonPalette::Hsv(220, 0.8f, 1),
                    NeonPalette::Hsv(260, 0.3f, 1)};
        case 1:
            return {{0.07f, 0.01f, 0.12f, 1},       {0.09f, 0.02f, 0.16f, 1},
                    {0.04f, 0.01f, 0.09f, 1},       NeonPalette::Hsv(305, 0.85f, 1),
                    NeonPalette::Hsv(330, 0.9f, 1), NeonPalette::Hsv(185, 0.9f, 1),
                    NeonPalette::Hsv(300, 0.6f, 1)};
        case 2:
            return {{0.01f, 0.07f, 0.14f, 1},        {0.02f, 0.11f, 0.19f, 1},
                    {0.01f, 0.04f, 0.09f, 1},        NeonPalette::Hsv(190, 0.7f, 1),
                    NeonPalette::Hsv(200, 0.35f, 1), NeonPalette::Hsv(185, 0.9f, 1),
                    NeonPalette::Hsv(195, 0.15f, 1)};
        case 3:
            return {{0.09f, 0.02f, 0.01f, 1},      {0.06f, 0.015f, 0.01f, 1},
                    {0.08f, 0.02f, 0.005f, 1},     NeonPalette::Hsv(25, 0.9f, 1),
                    NeonPalette::Hsv(8, 0.95f, 1), NeonPalette::Hsv(42, 0.95f, 1),
                    NeonPalette::Hsv(30, 0.9f, 1)};
        case 4:
            return {{0.01f, 0.07f, 0.03f, 1},      {0.02f, 0.1f, 0.04f, 1},
                    {0.005f, 0.04f, 0.015f, 1},    NeonPalette::Hsv(105, 0.85f, 1),
                    NeonPalette::Hsv(70, 0.9f, 1), NeonPalette::Hsv(150, 0.85f, 1),
                    NeonPalette::Hsv(95, 0.8f, 1)};
        default:
            return {{0.10f, 0.02f, 0.20f, 1},        {0.06f, 0.01f, 0.13f, 1},
                    {0.10f, 0.02f, 0.20f, 1},        NeonPalette::Hsv(315, 0.85f, 1),
                    NeonPalette::Hsv(340, 0.85f, 1), NeonPalette::Hsv(190, 0.85f, 1),
                    NeonPalette::Hsv(320, 0.5f, 1)};
    }
}

// How much the backdrop darkens towards the screen's edges (1 in the middle).
float VignetteAt(int x, int y, float strength) {
    const float u = (static_cast<float>(x) + 0.5f) / kWf - 0.5f;
    const float v = (static_cast<float>(y) + 0.5f) / kHf - 0.5f;
    // Measured from the centre, the weighted square is about 0.4 at the middle of the left or
    // right edge and 0.7 in a corner. The corner lies past the upper bound, so its factor is the
    // full 1 - strength, for example 0.4 at strength 0.6.
    return 1.0f - strength * SmoothStep(0.04f, 0.5625f, u * u * 1.6f + v * v * 1.2f);
}

// The base of a backdrop: a three-stop vertical gradient, darker towards the edges.
void Gradient3(Canvas2D& cv, const Theme& t) {
    const Paint upper = Paint::Linear({0, 0}, t.top, {0, kHf * 0.5f}, t.middle);
    const Paint lower = Paint::Linear({0, kHf * 0.5f}, t.middle, {0, kHf}, t.bottom);
    for (int y = 0; y < kH; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        // The colour depends on the row only, so it is taken once per row; both halves meet in
        // t.middle. The pixels are overwritten with alpha 1, so this has to run before anything
        // else is painted.
        const Color c = fy < kHf * 0.5f ? upper.At(0, fy) : lower.At(0, fy);
        for (int x = 0; x < kW; ++x) {
            const float k = VignetteAt(x, y, 0.6f);
            float* p = cv.at(x, y);
            p[0] = c.r * k;
            p[1] = c.g * k;
            p[2] = c.b * k;
            p[3] = 1;
        }
    }
}

// A low-resolution field painted by `paint(u, v)` (u, v in 0..1), added on top, stretched.
template <class Painter>
void AddField(Canvas2D& cv, int divisor, Painter paint, Blend blend = Blend::Add) {
    // With divisor 4 the painter runs for a sixteenth of the pixels. Soft noise survives the
    // stretching, while fine lines would blur, which is why the grids and stars are drawn on the
    // full canvas instead.
    Canvas2D field(cv.width() / divisor, cv.height() / divisor);
    const float fw = static_cast<float>(field.width());
    const float fh = static_cast<float>(field.height());
    field.Shade([&](int x, int y, float* p) {
        const Color c =
            paint((static_cast<float>(x) + 0.5f) / fw, (static_cast<float>(y) + 0.5f) / fh);
        // The colour is multiplied by its alpha before it is stored. A painter that fades by
        // scaling its colour, as those below do, returns alpha 1.
        p[0] = c.r * c.a;
        p[1] = c.g * c.a;
        p[2] = c.b * c.a;
        p[3] = c.a;
    });
    cv.Draw(field, Rect(0, 0, static_cast<float>(cv.width()), static_cast<float>(cv.height())),
            blend);
}

void SquareGrid(Canvas2D& cv, float spacing, Color c, float width) {
    // Starting at the remainder of the half width puts a line exactly through the centre: with a
    // half width of 370 and a spacing of 36 the first line is at 10, and ten steps later one is at
    // 370. The rows work the same way.
    for (float x = std::fmod(kWf * 0.5f, spacing); x < kWf; x += spacing)
        cv.Stroke(Shape::Segment({x, 0}, {x, kHf}), width, c, Blend::Add);
    for (float y = std::fmod(kHf * 0.5f, spacing); y < kHf; y += spacing)
        cv.Stroke(Shape::Segment({0, y}, {kWf, y}), width, c, Blend::Add);
}

// Distance in pixels to the nearest edge of a pointy-top hexagon tiling of circumradius r:
// the tiling's centres form two offset rectangular lattices, and the nearer centre wins.
float HexEdgeDistance(float x, float y, float r) {
    // A cell is sqrt(3) * r wide, and the pattern repeats every 3 * r in height, which spans two
    // rows. The first lattice has its centres at multiples of w and h, the second is shifted by
    // half of both.
    const float w = r * 1.7320508f;
    const float h = r * 3.0f;
    const float ax = std::round(x / w) * w, ay = std::round(y / h) * h;
    const float bx = (std::floor(x / w) + 0.5f) * w, by = (std::floor(y / h) + 0.5f) * h;
    const bool a =
        (x - ax) * (x - ax) + (y - ay) * (y - ay) < (x - bx) * (x - bx) + (y - by) * (y - by);
    const float dx = std::abs(x - (a ? ax : bx));
    const float dy = std::abs(y - (a ? ay : by));
    // By symmetry one quarter of the cell is enough. The inner max is the distance from the centre
    // along the nearest edge's normal, and w / 2 is the distance of an edge. For r = 30 a centre
    // gives about 26, and a point w / 2 beside it gives 0. The outer max absorbs rounding.
    return std::max(0.0f, w * 0.5f - std::max(dx, dx * 0.5f + dy * 0.8660254f));
}

void SpaceBackdrop(Canvas2D& cv, const Theme& t) {
    AddField(cv, 4, [&](float u, float v) {
        const float n = Noise::Fbm(u * 3.0f, v * 6.5f, 5, 11);
        const float m = Noise::Fbm(u * 2.2f + 7, v * 4.8f, 5, 29);
        // Noise below the threshold becomes 0, which leaves dark gaps between the clouds, and the
        // power keeps their borders soft. A value of 0.67 gives 0.6 before the power.
        const float purple = std::pow(Clamp01((n - 0.42f) * 2.4f), 1.8f) * 0.5f;
        const float blue = std::pow(Clamp01((m - 0.5f) * 2.4f), 2.0f) * 0.35f;
        return Color{0.42f * purple + 0.08f * blue, 0.12f * purple + 0.22f * blue,
                     0.75f * purple + 0.8f * blue, 1};
    });
    SquareGrid(cv, 36.0f, NeonPalette::WithAlpha(t.line, 0.07f), 1.2f);
    cv.Stars(320, 5, 0.35f, 1.5f, Color{0.9f, 0.88f, 1.0f, 1});
    cv.Stars(14, 6, 1.6f, 2.4f, Color{0.8f, 0.75f, 1.0f, 1});
}

void Skyline(Canvas2D& cv, const Theme& t, bool top, uint32_t seed) {
    Noise rng(seed);
    float x = -10;
    // Buildings start left of the image and go on past its right edge, so neither side shows a
    // gap. Each draw from rng moves the sequence on, so an added or removed draw changes every
    // building after it.
    while (x < kWf + 10) {
        const float w = rng.Range(28, 70);
        // About one building in five is stretched by 1.35, which lets it reach 310 pixels instead
        // of 230.
        const float h = rng.Range(60, 230) * (rng.Next() < 0.2f ? 1.35f : 1.0f);
        const float y0 = top ? 0.0f : kHf - h;
        const Shape b =
            Shape::RoundedBox({x + w * 0.5f, y0 + h * 0.5f}, {w * 0.5f - 2, h * 0.5f}, 1);
        cv.Fill(b, Color{0.03f, 0.01f, 0.06f, 1});
        const Color edge = rng.Next() < 0.5f ? t.warm : t.cool;
        // A glowing roof line on the building's end that faces the table.
        const float roof = top ? y0 + h : y0;
        cv.Glow(Shape::Segment({x + 2, roof}, {x + w - 2, roof}), 1.5f,
                NeonPalette::WithAlpha(edge, 0.9f), 10, 0.4f);
        for (float wy = 8; wy < h - 8; wy += 11) {
            for (float wx = 6; wx < w - 8; wx += 9) {
                // Leaves about 62 of 100 windows dark.
                if (rng.Next() < 0.62f) continue;
                const Color lit = rng.Next() < 0.6f ? Color{1.0f, 0.8f, 0.45f, 0.55f}
                                                    : NeonPalette::WithAlpha(t.cool, 0.5f);
                // Rows are counted from the roof towards the image's border at either end, so both
                // skylines have their first row 8 pixels from the roof line.
                const float yy = top ? y0 + h - wy : y0 + wy;
                cv.Fill(Shape::RoundedBox({x + wx + 2, yy}, {2.0f, 2.6f}, 0.5f), lit, Blend::Add);
            }
        }
        x += w + rng.Range(2, 10);
    }
}

void CityBackdrop(Canvas2D& cv, const Theme& t) {
    // The glow of the city behind both ends.
    cv.Halo(Shape::Segment({-100, 150}, {kWf + 100, 150}), NeonPalette::WithAlpha(t.warm, 0.5f),
            260, 0.55f);
    cv.Halo(Shape::Segment({-100, kHf - 150}, {kWf + 100, kHf - 150}),
            NeonPalette::WithAlpha(t.warm, 0.5f), 260, 0.55f);
    AddField(cv, 4, [&](float u, float v) {
        const float n = Noise::Fbm(u * 4, v * 8, 4, 41);
        const float k = std::pow(Clamp01((n - 0.5f) * 2.0f), 2.0f) * 0.16f;
        return Color{t.cool.r * k, t.cool.g * k, t.cool.b * k, 1};
    });
    // Light beams crossing the sky.
    for (int i = 0; i < 5; ++i) {
        // The beams start at 10, 30, 50, 70 and 90 percent of the width. Their sideways run
        // repeats in threes: 260, 130, then 0 pixels.
        const float x0 = kWf * (0.1f + 0.2f * static_cast<float>(i));
        cv.Halo(Shape::Segment({x0, kHf * 0.15f},
                               {x0 + 260 - 130.0f * static_cast<float>(i % 3), kHf * 0.85f}),
                NeonPalette::WithAlpha(i % 2 ? t.cool : t.warm, 0.25f), 30, 0.4f);
    }
    SquareGrid(cv, 36.0f, NeonPalette::WithAlpha(t.line, 0.05f), 1.0f);
    // The skylines come after haze, beams and grid so that the dark buildings hide them. Different
    // seeds keep the two ends from looking alike.
    Skyline(cv, t, false, 3);
    Skyline(cv, t, true, 4);
    // Darkens every fourth row to 86 percent. It runs last in this painter so that the lines cross
    // the buildings as well as the sky.
    for (int y = 1; y < kH; y += 4) {  // scan lines
        for (int x = 0; x < kW; ++x) {
            float* p = cv.at(x, y);
            for (int c = 0; c < 3; ++c) p[c] *= 0.86f;
        }
    }
}

void IceBackdrop(Canvas2D& cv, const Theme& t) {
    // Crystal facets, computed at half size: each cell a slightly different shade of ice,
    // its edges catching the light.
    constexpr float cell = 32.0f;
    Canvas2D facets(kW / 2, kH / 2);
    facets.Shade([&](int x, int y, float* p) {
        float f1, f2;
        const float fx = (static_cast<float>(x) + 0.5f) / cell;
        const float fy = (static_cast<float>(y) + 0.5f) / cell;
        Noise::Cells(fx, fy, 7, f1, f2);
        // f2 - f1 shrinks to 0 on the border between two cells, so edge is 1 there and 0 from a
        // difference of 0.07 on.
        const float edge = 1.0f - SmoothStep(0.0f, 0.07f, f2 - f1);
        const float shade = 0.06f * (f1 - 0.3f);
        // Near a cell's centre f1 is below 0.3 and the shade is negative; the max stops it from
        // darkening the backdrop when the facets are added.
        p[0] = std::max(0.0f, t.middle.r * shade * 4 + 0.1f * edge * t.line.r);
        p[1] = std::max(0.0f, t.middle.g * shade * 4 + 0.12f * edge * t.line.g);
        p[2] = std::max(0.0f, t.middle.b * shade * 4 + 0.12f * edge * t.line.b);
        p[3] = 1;
    });
    cv.Draw(facets, Rect(0, 0, kWf, kHf), Blend::Add);
    AddField(cv, 4, [&](float u, float v) {
        // Two bands of light, strongest at v = 0.14 and v = 0.86. In the middle of the image the
        // exponent is -16, so practically nothing is added behind the table.
        const float band = std::exp(-std::pow((std::abs(v - 0.5f) - 0.36f) / 0.09f, 2.0f));
        const float n = Noise::Fbm(u * 3 + v * 2, v * 14, 4, 51);
        const float k = band * Clamp01(n * 1.6f - 0.35f) * 0.45f;
        return Color{0.1f * k, 0.9f * k, 0.8f * k, 1};
    });
    cv.Stars(220, 8, 0.3f, 1.3f, Color{0.8f, 0.95f, 1.0f, 1});
    Noise rng(12);
    for (int i = 0; i < 10; ++i) {
        // Values in braces are evaluated from left to right, so x takes the first draw and y the
        // second.
        const Vector2 c{rng.Range(0, kWf), rng.Range(0, kHf)};
        cv.GlowFill(Shape::Polygon(Shape::StarPoints(c, rng.Range(5, 9), 1.2f, 4)),
                    Color{0.85f, 1, 1, 0.9f}, 8, 0.6f);
    }
}

void LavaBackdrop(Canvas2D& cv, const Theme& t) {
    // Blended with Over and alpha 1, so this mottled rock replaces the gradient instead of
    // brightening it.
    AddField(
        cv, 3,
        [&](float u, float v) {
            const float n = Noise::Fbm(u * 5, v * 10, 5, 61);
            const float k = 0.4f + 0.9f * n;
            return Color{0.07f * k, 0.025f * k, 0.02f * k, 1};
        },
        Blend::Over);
    constexpr float cell = 78.0f;
    Canvas2D cracks(kW / 2, kH / 2);
    cracks.Shade([&](int x, int y, float* p) {
        float f1, f2;
        // Converts the half-size pixel to full-size coordinates, so cell is measured in pixels of
        // the final image. In IceBackdrop the cell size counts half-size pixels.
        const float fx = (static_cast<float>(x) * 2.0f + 1.0f) / cell;
        const float fy = (static_cast<float>(y) * 2.0f + 1.0f) / cell;
        // Shifts the lookup by a little noise, in opposite directions for x and y, so the cracks
        // wander instead of running in straight cell borders.
        const float wob = (Noise::Value(fx * 3, fy * 3, 17) - 0.5f) * 0.25f;
        Noise::Cells(fx + wob, fy - wob, 19, f1, f2);
        const float e = f2 - f1;
        const float heat = Noise::Fbm(fx * 0.6f, fy * 0.6f, 2, 23);
        // The core is a narrow hot line that ends at a difference of 0.035. The glow reaches
        // further: 0.45 on the crack itself and still about 0.11 at a difference of 0.1.
        const float core = 1.0f - SmoothStep(0.0f, 0.035f, e);
        const float glow = std::exp(-e * 14.0f) * 0.45f;
        // Calmer under the table, where the puck has to stand out.
        const float px = (static_cast<float>(x) * 2.0f - kWf * 0.5f) / (kWf * 0.3f);
        // Both px and py are 0 at the centre; they reach 1 at 30 percent of the width and 26
        // percent of the height away from it. Taking the larger of the two makes the calm zone a
        // rectangle, with half the brightness up to 0.8 and the full brightness from 1.2 on.
        const float py = (static_cast<float>(y) * 2.0f - kHf * 0.5f) / (kHf * 0.26f);
        const float calm =
            1.0f - 0.5f * (1.0f - SmoothStep(0.8f, 1.2f, std::max(std::abs(px), std::abs(py))));
        // The broad heat noise switches whole stretches of the cracks off: below 0.25 they are
        // cold, above 0.65 fully lit.
        const float k = (core + glow) * SmoothStep(0.25f, 0.65f, heat) * calm;
        p[0] = (1.0f * core + t.warm.r * glow) * k * 1.2f;
        p[1] = (0.55f * core + t.warm.g * glow * 0.6f) * k * 1.2f;
        p[2] = (0.1f * core) * k;
        p[3] = Clamp01(k);
    });
    cv.Draw(cracks, Rect(0, 0, kWf, kHf), Blend::Add);
    cv.Halo(Shape::Segment({-50, kHf + 40}, {kWf + 50, kHf + 40}),
            NeonPalette::WithAlpha(t.warm, 0.6f), 220, 0.6f);
    cv.Halo(Shape::Segment({-50, -40}, {kWf + 50, -40}), NeonPalette::WithAlpha(t.warm, 0.6f), 220,
            0.6f);
    cv.Stars(90, 14, 0.5f, 1.6f, t.cool);
}

void ToxicBackdrop(Canvas2D& cv, const Theme& t) {
    cv.Shade([&](int x, int y, float* p) {
        const float d =
            HexEdgeDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 30.0f);
        // A thin line that vanishes 1.2 pixels from the edge, plus a faint wide glow. On the edge
        // they add up to 0.22 + 0.07 = 0.29.
        const float line = Clamp01(1.2f - d) * 0.22f + std::exp(-d * 0.35f) * 0.07f;
        // Added to what is there, so the gradient must already be painted.
        p[0] += t.line.r * line * 0.6f;
        p[1] += t.line.g * line;
        p[2] += t.line.b * line * 0.6f;
    });
    AddField(cv, 4, [&](float u, float v) {
        const float n = Noise::Fbm(u * 3.5f, v * 7, 5, 71);
        const float k = std::pow(Clamp01((n - 0.45f) * 2.2f), 1.6f) * 0.32f;
        return Color{0.35f * k, 1.0f * k, 0.15f * k, 1};
    });
    Noise rng(33);
    for (int i = 0; i < 22; ++i) {
        const Vector2 c{rng.Range(0, kWf), rng.Range(0, kHf)};
        const float r = rng.Range(3, 14);
        cv.Glow(Shape::Arc(c, r, 0, 360), 1.2f, NeonPalette::WithAlpha(t.warm, 0.45f), 5, 0.4f);
        // A small highlight up and to the left of the centre turns the ring into a bubble.
        cv.Fill(Shape::Circle({c.x - r * 0.35f, c.y - r * 0.35f}, r * 0.22f),
                Color{0.8f, 1, 0.6f, 0.5f}, Blend::Add);
    }
}

void SunsetHalf(Canvas2D& cv, const Theme& t) {
    // Drawn for the upper half; the lower half is its mirror image.
    constexpr float horizon = 300.0f;
    // The floor spans from the horizon to mid, so half the height must exceed 300; at exactly 300
    // the division below would be by zero.
    const float mid = kHf * 0.5f;
    cv.Shade([&](int x, int y, float* p) {
        const float fy = static_cast<float>(y) + 0.5f;
        if (fy > mid) return;
        Color c;
        if (fy < horizon) {
            const float k = fy / horizon;
            // Squaring keeps the sky dark for long and brings the purple in late: halfway down
            // only a quarter of it is mixed in.
            c = Color::Lerp(t.top, Color{0.42f, 0.06f, 0.36f, 1}, k * k);
        } else {
            c = Color::Lerp(Color{0.10f, 0.01f, 0.16f, 1}, t.middle,
                            (fy - horizon) / (mid - horizon));
        }
        const float k = VignetteAt(x, y, 0.5f);
        p[0] = c.r * k, p[1] = c.g * k, p[2] = c.b * k, p[3] = 1;
    });
    // The sun: banded, warm on top, magenta at the horizon.
    const Vector2 sun{kWf * 0.5f, horizon - 70};
    const float r = 118;
    cv.Halo(Shape::Circle(sun, r), NeonPalette::WithAlpha(t.warm, 0.7f), 150, 0.7f);
    // A canvas of its own lets the gaps be erased from the sun without punching holes in the sky.
    // It is 302 pixels high while the sun, centred at 230 with radius 118, would reach 348, so the
    // canvas also cuts the sun off at the horizon.
    Canvas2D disc(kW, static_cast<int>(horizon) + 2);
    disc.Fill(Shape::Circle(sun, r),
              Paint::Linear({0, sun.y - r}, Color{1.0f, 0.86f, 0.35f, 1}, {0, sun.y + r * 0.6f},
                            Color{1.0f, 0.18f, 0.55f, 1}));
    for (int i = 0; i < 7; ++i) {
        // The gaps are about 16.5 pixels apart and each is 2 pixels thicker than the one before,
        // so the bands between them get thinner towards the horizon.
        const float y = sun.y + r * (0.05f + 0.14f * static_cast<float>(i));
        disc.Fill(Shape::RoundedBox({sun.x, y}, {r + 4, 1.0f + 1.0f * static_cast<float>(i)}, 0),
                  Color::white(), Blend::Erase);
    }
    cv.Draw(disc, Rect(0, 0, static_cast<float>(disc.width()), static_cast<float>(disc.height())));
    // Mountains on the horizon, rimmed in neon.
    Noise rng(5);
    // The first and last points lie 1 pixel below the horizon and close the mountains' outline
    // along their base. Peaks in the middle shrink to 40 percent, 4 to 24 pixels high, which keeps
    // the sun in view.
    std::vector<Vector2> ridge = {{-10, horizon + 1}};
    for (float x = -10; x <= kWf + 30; x += 30)
        ridge.push_back({x, horizon - rng.Range(10, 60) *
                                          (1.0f - 0.6f * std::exp(-std::pow(
                                                             (x - kWf * 0.5f) / 120.0f, 2.0f)))});
    ridge.push_back({kWf + 30, horizon + 1});
    cv.Fill(Shape::Polygon(ridge), Color{0.07f, 0.01f, 0.12f, 1});
    // Drops those two base points so that only the ridge line glows.
    std::vector<Vector2> crest(ridge.begin() + 1, ridge.end() - 1);
    cv.Glow(Shape::Polyline(crest, false), 1.5f, NeonPalette::WithAlpha(t.warm, 0.8f), 8, 0.5f);
    // The floor grid, fading into the horizon.
    Canvas2D grid(kW, static_cast<int>(mid) + 1);
    for (int i = 1; i < 14; ++i) {
        const float k = static_cast<float>(i) / 13.0f;
        // The square crowds the lines near the horizon as perspective does: the first is 1/169 of
        // the way down and the thirteenth lies exactly on mid.
        const float y = horizon + (mid - horizon) * k * k;
        grid.Stroke(Shape::Segment({0, y}, {kWf, y}), 1.6f, t.line, Blend::Add);
    }
    for (int i = -12; i <= 12; ++i) {
        const float xb = kWf * 0.5f + static_cast<float>(i) * 70.0f;
        // The lines fan out from a spacing of 6 pixels at the horizon to 130 at mid, where the 70
        // from xb and the further 60 add up.
        grid.Stroke(Shape::Segment({kWf * 0.5f + static_cast<float>(i) * 6.0f, horizon},
                                   {xb * 1.0f + static_cast<float>(i) * 60.0f, mid}),
                    1.4f, t.line, Blend::Add);
    }
    grid.Shade([&](int, int y, float* p) {
        // Scales colour and alpha together: nothing at the horizon, 0.275 at 60 pixels below it,
        // 0.55 from 120 on. The grid has its own canvas so that this fade and the bloom after it
        // leave the sky and sun alone.
        const float k = SmoothStep(horizon, horizon + 120, static_cast<float>(y)) * 0.55f;
        for (int c = 0; c < 4; ++c) p[c] *= k;
    });
    grid.Bloom(10, 1.2f, 2);
    cv.Draw(grid, Rect(0, 0, static_cast<float>(grid.width()), static_cast<float>(grid.height())),
            Blend::Add);
    cv.Stars(60, 9, 0.3f, 1.2f, Color{1, 0.85f, 1, 1});
}

void SunsetBackdrop(Canvas2D& cv, const Theme& t) {
    // The copy must come after the whole upper half is finished. It replaces what was drawn in the
    // lower rows, so anything meant for one end only has to be painted after it.
    SunsetHalf(cv, t);
    const int mid = kH / 2;
    for (int y = 0; y < mid; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float* s = cv.at(x, y);
            float* d = cv.at(x, kH - 1 - y);
            for (int c = 0; c < 4; ++c) d[c] = s[c];
        }
    }
}

Shape Crease(float goalY, bool top, float radius) {
    // The two ends use opposite halves of the circle, both centred on the field's width.
    return top ? Shape::Arc({ArtMetrics::kFieldWidth * 0.5f, goalY}, radius, 180, 360)
               : Shape::Arc({ArtMetrics::kFieldWidth * 0.5f, goalY}, radius, 0, 180);
}

}  // namespace

std::shared_ptr<engine::Sprite> EnvironmentArt::Background(int environment) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 5,
    // and 7 becomes 1.
    const int e = ((environment % 6) + 6) % 6;
    const Theme t = ThemeOf(e);
    Canvas2D cv(kW, kH);
    if (e == 5) {
        // Skips the gradient because SunsetHalf and the mirroring set the pixels themselves.
        SunsetBackdrop(cv, t);
    } else {
        Gradient3(cv, t);
        switch (e) {
            case 0:
                SpaceBackdrop(cv, t);
                break;
            case 1:
                CityBackdrop(cv, t);
                break;
            case 2:
                IceBackdrop(cv, t);
                break;
            case 3:
                LavaBackdrop(cv, t);
                break;
            default:
                ToxicBackdrop(cv, t);
                break;
        }
    }
    // The busiest neon scenes get a soft bloom; the others glow on their own.
    if (e == 1 || e == 5) cv.Bloom(18, 0.35f, 4);
    // Uses the number as passed, not the wrapped one, so 7 and 1 give the same picture under
    // different names.
    const std::string name = "bg-" + std::to_string(environment);
    return engine::Sprite::Create(cv.ToTexture(name), ArtMetrics::kTablePixelsPerUnit, name);
}

std::shared_ptr<engine::Sprite> EnvironmentArt::Foreground(int environment) {
    const int e = ((environment % 6) + 6) % 6;
    const Theme t = ThemeOf(e);
    constexpr float ppu = ArtMetrics::kFieldPixelsPerUnit;
    const float w = ArtMetrics::kFieldWidth;
    const float h = ArtMetrics::kFieldHeight;
    const float cx = w * 0.5f;
    const float cy = h * 0.5f;
    Canvas2D cv(ArtMetrics::kFieldWidth, ArtMetrics::kFieldHeight);
    // The one-unit grid and the air holes of the table.
    for (float x = cx - ppu * 4; x <= cx + ppu * 4 + 1; x += ppu)
        cv.Stroke(Shape::Segment({x, 0}, {x, h}), 1.0f, NeonPalette::WithAlpha(t.line, 0.07f),
                  Blend::Add);
    // Seventeen lines, eight units to either side of the centre. The extra 1 in the limit keeps
    // the last line even if rounding puts it slightly past its place.
    for (float y = cy - ppu * 8; y <= cy + ppu * 8 + 1; y += ppu)
        cv.Stroke(Shape::Segment({0, y}, {w, y}), 1.0f, NeonPalette::WithAlpha(t.line, 0.07f),
                  Blend::Add);
    Noise rng(static_cast<uint32_t>(e) + 100);
    for (float y = cy - ppu * 8 + ppu * 0.5f; y < cy + ppu * 8; y += ppu * 0.5f) {
        // Holes are half a unit apart and start a quarter unit off, so they fall beside the
        // upright grid lines, never on them.
        for (float x = cx - ppu * 4.5f + ppu * 0.25f; x < w; x += ppu * 0.5f) {
            cv.Fill(Shape::Circle({x, y}, 1.3f), NeonPalette::WithAlpha(t.line, 0.10f), Blend::Add);
        }
    }
    // Rink markings in neon: centre line and circle, goal creases in each side's colour.
    const Color line = NeonPalette::WithAlpha(t.line, 0.75f);
    cv.Glow(Shape::Segment({0, cy}, {w, cy}), 4, line, 16, 0.45f);
    NeonDraw::Ring(cv, {cx, cy}, ppu * 1.6f, 4, line, 16, 0.45f);
    cv.GlowFill(Shape::Circle({cx, cy}, 7), line, 12, 0.5f);
    // From units to pixels, measured from the centre. The opponent's cool end lies at cy - goal,
    // the player's warm end at cy + goal.
    const float goal = ArtMetrics::kFieldGoalLineY * ppu;
    const Color warm = NeonPalette::WithAlpha(t.warm, 0.8f);
    const Color cool = NeonPalette::WithAlpha(t.cool, 0.8f);
    cv.Glow(Crease(cy - goal, true, ppu * 2.0f), 4, cool, 16, 0.5f);
    cv.Glow(Crease(cy + goal, false, ppu * 2.0f), 4, warm, 16, 0.5f);
    for (int side = -1; side <= 1; side += 2) {
        const Color c = side < 0 ? cool : warm;
        const float gy = cy + static_cast<float>(side) * goal;
        cv.Fill(Shape::Circle({cx, gy}, ppu * 2.0f), NeonPalette::WithAlpha(c, 0.07f), Blend::Add);
        for (int k = -1; k <= 1; k += 2) {  // face-off rings
            // Two rings per end, 2.4 units to either side of the middle and 4.2 units from the
            // centre line.
            const Vector2 p{cx + static_cast<float>(k) * ppu * 2.4f,
                            cy + static_cast<float>(side) * ppu * 4.2f};
            NeonDraw::Ring(cv, p, ppu * 0.7f, 2.5f, NeonPalette::WithAlpha(c, 0.55f), 10, 0.35f);
            cv.GlowFill(Shape::Circle(p, 4), NeonPalette::WithAlpha(c, 0.7f), 8, 0.4f);
        }
        // Dashes along the goal line.
        for (float x = cx - ppu * 4.5f; x < cx + ppu * 4.5f; x += 24)
            cv.Glow(Shape::Segment({x, gy}, {x + 12, gy}), 2, NeonPalette::WithAlpha(c, 0.5f), 6,
                    0.3f);
    }
    const std::string name = "fg-" + std::to_string(environment);
    return engine::Sprite::Create(cv.ToTexture(name), ppu, name);
}

std::shared_ptr<engine::Sprite> EnvironmentArt::TopLayer(int environment) {
    const int e = ((environment % 6) + 6) % 6;
    const Theme t = ThemeOf(e);
    Canvas2D cv(kW, kH);
    // A separate seed for each environment, from 7 for the first to 162 for the last.
    Noise rng(static_cast<uint32_t>(e) * 31 + 7);
    // Everything wraps top to bottom, so the layer can scroll without a seam.
    auto wrapped = [&](float y, float reach, auto draw) {
        // A shape near the top or bottom is drawn again one image height away, so the part cut off
        // at one border appears at the other. A shape's extent, glow included, must not exceed
        // reach. Random values have to be drawn before the call, since draw can run twice and both
        // copies must match.
        draw(y);
        if (y < reach) draw(y + kHf);
        if (y > kHf - reach) draw(y - kHf);
    };
    switch (e) {
        case 0:
            cv.Stars(150, 40, 0.5f, 2.0f, t.particle, true);
            for (int i = 0; i < 12; ++i) {
                const float x = rng.Range(0, kWf), y = rng.Range(0, kHf), s = rng.Range(4, 9);
                wrapped(y, 60, [&](float yy) {
                    cv.GlowFill(Shape::Polygon(Shape::StarPoints({x, yy}, s, 1.0f, 4)),
                                Color{1, 1, 1, 0.8f}, 8, 0.6f);
                });
            }
            break;
        case 1:
            for (int i = 0; i < 120; ++i) {
                const float x = rng.Range(0, kWf), y = rng.Range(0, kHf), len = rng.Range(10, 34);
                const Color c = NeonPalette::WithAlpha(rng.Next() < 0.5f ? t.warm : t.cool,
                                                       rng.Range(0.25f, 0.6f));
                wrapped(y, 60, [&](float yy) {
                    // Each streak leans left by 15 percent of its length: one 20 pixels long ends
                    // 3 pixels to the left.
                    cv.Glow(Shape::Segment({x, yy}, {x - len * 0.15f, yy + len}), 1.2f, c, 5, 0.4f,
                            0.3f);
                });
            }
            for (int i = 0; i < 26; ++i) {
                const float x = rng.Range(0, kWf), y = rng.Range(0, kHf), r = rng.Range(3, 10);
                const Color c = NeonPalette::WithAlpha(rng.Next() < 0.5f ? t.warm : t.cool, 0.18f);
                wrapped(y, 60, [&](float yy) {
                    cv.GlowFill(Shape::Circle({x, yy}, r), c, r, 0.5f);
                });
            }
            break;
        case 2:
            for (int i = 0; i < 70; ++i) {
                const float x = rng.Range(0, kWf), y = rng.Range(0, kHf), s = rng.Range(2, 7);
                const float rot = rng.Range(0, 60);
                const Color c{0.85f, 0.97f, 1.0f, rng.Range(0.4f, 0.9f)};
                wrapped(y, 60, [&](float yy) {
                    // Three strokes through the centre, 60 degrees apart, make six arms. The
                    // pattern repeats every 60 degrees, so a rotation of 0 to 60 covers all its
                    // positions.
                    for (int k = 0; k < 3; ++k) {
                        const float a = rot + 60.0f * static_cast<float>(k);
                        cv.Glow(Shape::Segment(NeonDraw::Polar({x, yy}, s, a),
                                               NeonDraw::Polar({x, yy}, s, a + 180)),
                                s > 4 ? 1.3f : 0.9f, c, 4, 0.4f);
                    }
                });
            }
            cv.Stars(120, 41, 0.4f, 1.4f, t.particle, true);
            break;
        case 3:
            for (int i = 0; i < 80; ++i) {  // embers: hot dots with a short fading tail
                const float x = rng.Range(0, kWf), y = rng.Range(0, kHf), r = rng.Range(0.7f, 2.0f);
                const Color c = NeonPalette::WithAlpha(rng.Next() < 0.6f ? t.particle : t.cool,
                                                       rng.Range(0.5f, 1.0f));
                const float trail = rng.Range(3, 9);
                const float drift = rng.Range(-3, 3);
                wrapped(y, 60, [&](float yy) {
                    // The tail runs down from the dot, so the ember seems to rise. It is drawn
                    // first, at 35 percent of the dot's alpha, so that the dot lies on top.
                    cv.Glow(Shape::Segment({x, yy}, {x + drift, yy + trail}), r * 0.6f,
                            NeonPalette::WithAlpha(c, c.a * 0.35f), r * 2 + 2, 0.4f, 0.2f);
                    cv.GlowFill(Shape::Circle({x, yy}, r), c, r * 4 + 3, 0.6f);
                });
            }
            break;
        case 4:
            for (int i = 0; i < 36; ++i) {
                const float x = rng.Range(0, kWf), y = rng.Range(0, kHf), r = rng.Range(3, 11);
                const Color c = NeonPalette::WithAlpha(t.particle, rng.Range(0.25f, 0.55f));
                wrapped(y, 60, [&](float yy) {
                    cv.Glow(Shape::Arc({x, yy}, r, 0, 360), 1.2f, c, 5, 0.4f);
                    cv.Fill(Shape::Circle({x - r * 0.35f, yy - r * 0.35f}, r * 0.2f),
                            Color{0.9f, 1, 0.8f, 0.6f}, Canvas2D::Blend::Add);
                });
            }
            cv.Stars(90, 43, 0.4f, 1.2f, t.warm, true);
            break;
        default:
            cv.Stars(110, 44, 0.5f, 1.8f, t.particle, true);
            for (int i = 0; i < 18; ++i) {
                const float x = rng.Range(0, kWf), y = rng.Range(0, kHf), s = rng.Range(4, 8);
                const Color c = NeonPalette::WithAlpha(rng.Next() < 0.5f ? t.warm : t.cool, 0.9f);
                wrapped(y, 60, [&](float yy) {
                    cv.GlowFill(Shape::Polygon(Shape::StarPoints({x, yy}, s, 1.0f, 4)), c, 8, 0.6f);
                });
            }
            break;
    }
    // A thin drifting haze, periodic in y like the particles.
    Canvas2D haze(kW / 4, kH / 4);
    haze.Shade([&](int x, int y, float* p) {
        // No half-pixel offset here: row 0 is v = 0 and the row after the last would be v = 1,
        // where the noise starts over.
        const float u = static_cast<float>(x) / static_cast<float>(haze.width());
        const float v = static_cast<float>(y) / static_cast<float>(haze.height());
        // The last two arguments are the periods and must equal the factors of u and v, here 4 and
        // 8. Changing one without the other would open a seam when the layer scrolls.
        const float n = Noise::Fbm(u * 4, v * 8, 4, 90 + static_cast<uint32_t>(e), 4, 8);
        // Noise up to 0.5 gives no haze, and from 0.9 on it stays at its strongest, 0.12.
        const float k = std::pow(Clamp01((n - 0.5f) * 2.5f), 2.0f) * 0.12f;
        p[0] = t.particle.r * k, p[1] = t.particle.g * k, p[2] = t.particle.b * k, p[3] = k;
    });
    cv.Draw(haze, Rect(0, 0, kWf, kHf), Blend::Add);
    const std::string name = "topLayer-" + std::to_string(environment);
    // Same canvas size and scale as the backdrop, so the two layers cover the same area; the rink
    // markings use the field's own scale.
    return engine::Sprite::Create(cv.ToTexture(name), ArtMetrics::kTablePixelsPerUnit, name);
}

}  // namespace game
