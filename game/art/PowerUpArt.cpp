/*
 * Draws a power-up's round sign on a canvas and turns it into a sprite. Make wraps the kind into 0
 * to 16, lays down a glass disc and two rings in the kind's colour, then has Glyph draw one symbol
 * over them in a slightly whitened shade. Glyph's offsets are fixed canvas pixels from the centre
 * with y growing downwards, so another kPowerUpPixels would resize the disc but not the symbol.
 */
#include "game/art/PowerUpArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtMetrics.h"
#include "game/art/Canvas2D.h"
#include "game/art/NeonDraw.h"
#include "game/art/NeonPalette.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kStroke = 9.0f;
constexpr float kReach = 16.0f;

// Indexes both tables unchecked, so k must be 0 to 16; Make wraps it first. A new kind needs an
// entry in each table and a larger modulus in Make.
Color KindColor(int k) {
    constexpr float hues[17] = {270, 190, 80, 28,  330, 285, 55, 45, 355,
                                250, 170, 35, 100, 215, 10,  58, 18};
    constexpr float sats[17] = {0.5f,  0.75f, 0.85f, 0.95f, 0.75f, 0.7f,  0.9f, 0.9f, 0.9f,
                                0.25f, 0.85f, 0.8f,  0.85f, 0.85f, 0.95f, 0.9f, 0.95f};
    return NeonPalette::Hsv(hues[k], sats[k], 1.0f);
}

void Line(Canvas2D& cv, Vector2 a, Vector2 b, Color c, float w = kStroke) {
    cv.Glow(Shape::Segment(a, b), w, c, kReach, 0.9f);
}

void Path(Canvas2D& cv, std::vector<Vector2> pts, Color c, bool closed = false, float w = kStroke) {
    cv.Glow(Shape::Polyline(std::move(pts), closed), w, c, kReach, 0.9f);
}

// An arrow from `from` to `to` with a chevron head.
void Arrow(Canvas2D& cv, Vector2 from, Vector2 to, Color c, float head = 16, float w = 7) {
    Line(cv, from, to, c, w);
    // Degrees clockwise from straight up, the way Chevron and Polar count them; dy is negated
    // because canvas y grows downwards. An arrow to the right has dx = 46, dy = 0 and gets
    // atan2(46, 0) = 90.
    const float angle = std::atan2(to.x - from.x, -(to.y - from.y)) * 180.0f / 3.14159265f;
    Path(cv, NeonDraw::Chevron(to, head, angle, 45), c, false, w);
}

void PaddleIcon(Canvas2D& cv, Vector2 c, float r, Color col) {
    cv.Glow(Shape::Arc(c, r, 0, 360), 6, col, kReach, 0.9f);
    cv.GlowFill(Shape::Circle(c, r * 0.38f), col, 10, 0.8f);
}

void Glyph(Canvas2D& cv, int kind, Vector2 c, Color col) {
    const float x = c.x, y = c.y;
    switch (kind) {
        case 0: {  // question mark: a surprise
            cv.Glow(Shape::Arc({x, y - 26}, 30, -60, 170), kStroke + 2, col, kReach, 0.9f);
            // Arc counts anticlockwise from the right while Polar counts clockwise from the top,
            // so Polar's 150 is the arc's -60, its lower right end. That is the point (x + 15, y),
            // where the stem must start to join the hook.
            const Vector2 end = NeonDraw::Polar({x, y - 26}, 30, 150);
            Line(cv, end, {x, y + 22}, col, kStroke + 2);
            cv.GlowFill(Shape::Circle({x, y + 50}, 8), col, 12, 0.9f);
            break;
        }
        case 1:  // snowflake
            for (int i = 0; i < 6; ++i) {
                const float a = 60.0f * static_cast<float>(i);
                Line(cv, c, NeonDraw::Polar(c, 70, a), col, 8);
                // Each arm is 70 long and forks 44 out from the centre, with two twigs 45 degrees
                // either side of the arm: the arm at 60 has twigs at 15 and 105.
                const Vector2 b = NeonDraw::Polar(c, 44, a);
                Line(cv, b, NeonDraw::Polar(b, 20, a - 45), col, 6);
                Line(cv, b, NeonDraw::Polar(b, 20, a + 45), col, 6);
            }
            break;
        case 2: {  // snail: spiral shell on a foot
            const Vector2 shell{x + 8, y - 6};
            // 860 degrees make two full turns and 140 degrees more while the radius grows from 4
            // to 42.
            Path(cv, NeonDraw::Spiral(shell, 4, 42, 0, 720 + 140, 90), col, false, 7);
            Path(cv, {{x - 70, y + 44}, {x + 62, y + 44}}, col, false, 8);
            Path(cv, {{x - 62, y + 44}, {x - 58, y + 6}, {x - 48, y - 18}}, col, false, 7);
            cv.GlowFill(Shape::Circle({x - 46, y - 24}, 5), col, 8, 0.8f);
            Path(cv, {{x - 56, y + 6}, {x - 70, y - 16}}, col, false, 5);
            cv.GlowFill(Shape::Circle({x - 72, y - 20}, 4), col, 8, 0.8f);
            break;
        }
        case 3:  // speed: double chevrons up
            Path(cv, NeonDraw::Chevron({x, y - 40}, 48, 0, 50), col, false, 11);
            Path(cv, NeonDraw::Chevron({x, y + 6}, 48, 0, 50), col, false, 11);
            Path(cv, NeonDraw::Chevron({x, y + 52}, 48, 0, 50), NeonPalette::WithAlpha(col, 0.55f),
                 false, 11);
            break;
        case 4:   // shrink the puck: arrows pointing in
        case 12:  // grow the puck: arrows pointing out
            // The disc stays clear of the arrows on the diagonals: for kind 4 their tips stop at
            // 34 around a disc of 16, for kind 12 their tails start at 40 around one of 26.
            cv.GlowFill(Shape::Circle(c, kind == 4 ? 16.0f : 26.0f), col, 12, 0.8f);
            for (int i = 0; i < 4; ++i) {
                const float a = 45.0f + 90.0f * static_cast<float>(i);
                if (kind == 4) {
                    Arrow(cv, NeonDraw::Polar(c, 76, a), NeonDraw::Polar(c, 34, a), col);
                } else {
                    Arrow(cv, NeonDraw::Polar(c, 40, a), NeonDraw::Polar(c, 78, a), col);
                }
            }
            break;
        case 5:   // shrink the opponent
        case 13:  // grow the opponent
            // Same idea as kinds 4 and 12, but with a ringed paddle and arrows from the sides, so
            // the two pairs can be told apart.
            PaddleIcon(cv, c, kind == 5 ? 22.0f : 34.0f, col);
            if (kind == 5) {
                Arrow(cv, {x - 82, y}, {x - 36, y}, col);
                Arrow(cv, {x + 82, y}, {x + 36, y}, col);
            } else {
                Arrow(cv, {x - 46, y}, {x - 84, y}, col);
                Arrow(cv, {x + 46, y}, {x + 84, y}, col);
            }
            break;
        case 6:  // shake: a paddle between zig-zags
            PaddleIcon(cv, c, 26, col);
            for (int s = -1; s <= 1; s += 2) {
                // s mirrors both the position and the bends, so the zig-zags bulge outwards on
                // both sides: from x + 52 to x + 62 on the right, from x - 52 to x - 62 on the
                // left.
                const float fx = x + static_cast<float>(s) * 52;
                Path(cv,
                     {{fx, y - 44},
                      {fx + 10.0f * s, y - 22},
                      {fx, y},
                      {fx + 10.0f * s, y + 22},
                      {fx, y + 44}},
                     col, false, 6);
                const float gx = x + static_cast<float>(s) * 74;
                Path(cv,
                     {{gx, y - 28}, {gx + 8.0f * s, y - 10}, {gx, y + 8}, {gx + 8.0f * s, y + 26}},
                     NeonPalette::WithAlpha(col, 0.6f), false, 5);
            }
            break;
        case 7: {  // x2
            Line(cv, {x - 72, y - 14}, {x - 30, y + 36}, col);
            Line(cv, {x - 72, y + 36}, {x - 30, y - 14}, col);
            cv.Glow(Shape::Arc({x + 32, y - 22}, 24, -40, 180), kStroke, col, kReach, 0.9f);
            // Polar's 130 is the arc's -40, its lower right end, so the 2's diagonal starts on the
            // curve.
            const Vector2 tail = NeonDraw::Polar({x + 32, y - 22}, 24, 130);
            Path(cv, {tail, {x + 8, y + 44}, {x + 62, y + 44}}, col);
            break;
        }
        case 8:  // -1
            Line(cv, {x - 70, y + 4}, {x - 20, y + 4}, col, 11);
            Path(cv, {{x + 14, y - 30}, {x + 34, y - 48}, {x + 34, y + 48}}, col, false, 11);
            Line(cv, {x + 14, y + 48}, {x + 56, y + 48}, col, 9);
            break;
        case 9: {  // ghost
            // One outline in drawing order: the dome from left over the top to right, then the hem
            // from right to left. Closing the path adds the left side, so running the hem the
            // other way would cross the body.
            std::vector<Vector2> g;
            for (int i = 0; i <= 18; ++i)
                g.push_back(NeonDraw::Polar({x, y - 10}, 46, -90 + 10.0f * static_cast<float>(i)));
            const float base = y + 56;
            for (int i = 0; i <= 8; ++i) {
                // Nine hem points 11.5 apart, the odd ones raised by 16: i = 1 lies at x + 34.5, y
                // + 40.
                const float fx = x + 46 - 92.0f * static_cast<float>(i) / 8.0f;
                g.push_back({fx, base - ((i % 2) ? 16.0f : 0.0f)});
            }
            Path(cv, g, col, true, 7);
            cv.GlowFill(Shape::Circle({x - 16, y - 14}, 8), col, 10, 0.8f);
            cv.GlowFill(Shape::Circle({x + 16, y - 14}, 8), col, 10, 0.8f);
            break;
        }
        case 10:  // anti-gravity: arrow rising out of force waves
            Arrow(cv, {x, y + 20}, {x, y - 70}, col, 22, 9);
            for (int i = 0; i < 3; ++i) {
                // Radii 26, 46 and 66 with alpha 1, 0.75 and 0.5: the waves fade as they spread
                // below the arrow.
                const float r = 26.0f + 20.0f * static_cast<float>(i);
                cv.Glow(Shape::Arc({x, y + 4}, r, 210, 330), 6,
                        NeonPalette::WithAlpha(col, 1.0f - 0.25f * i), kReach, 0.8f);
            }
            break;
        case 11: {  // grab: an open hand
            cv.Glow(Shape::RoundedBox({x + 4, y + 26}, {36, 34}, 18), 7, col, kReach, 0.8f);
            for (int i = 0; i < 4; ++i) {
                const float fx = x - 22 + 17.0f * static_cast<float>(i);
                // The two middle fingers reach 12 higher, so the tops run y - 44, y - 56, y - 56,
                // y - 44.
                const float top = y - 44 - (i == 1 || i == 2 ? 12.0f : 0.0f);
                Line(cv, {fx, y - 6}, {fx, top}, col, 10);
            }
            Line(cv, {x - 34, y + 24}, {x - 62, y - 4}, col, 10);
            break;
        }
        case 14:  // bomb
            // The body is near black whatever the kind's colour, which goes to the outline. The
            // gradient's centre sits up and left of the circle's, as if lit from there.
            cv.Fill(Shape::Circle({x - 6, y + 12}, 50),
                    Paint::Radial({x - 24, y - 8}, 70, Color{0.35f, 0.3f, 0.4f, 1},
                                  Color{0.05f, 0.04f, 0.07f, 1}));
            cv.Glow(Shape::Arc({x - 6, y + 12}, 50, 0, 360), 5, col, kReach, 0.9f);
            cv.Glow(Shape::Arc({x + 36, y - 40}, 26, 100, 200), 6, Color{0.9f, 0.8f, 0.7f, 1}, 10,
                    0.6f);
            cv.GlowFill(Shape::Polygon(Shape::StarPoints({x + 40, y - 70}, 20, 6, 5, 10)),
                        Color{1, 0.85f, 0.4f, 1}, 18, 1.0f);
            break;
        case 15:  // thunder bolt
            cv.GlowFill(Shape::Polygon({{x + 16, y - 80},
                                        {x - 42, y + 10},
                                        {x - 4, y + 10},
                                        {x - 22, y + 80},
                                        {x + 44, y - 16},
                                        {x + 6, y - 16}}),
                        col, 20, 1.0f);
            break;
        default: {  // fire: a flame with a hot core
            // Traces a teardrop of size s, shifted down by dy. The radius shrinks from s at the
            // top to 0.55 s at the bottom, and points above the middle are stretched by about 1.6
            // with a ripple. For s = 52, dy = 22 the tip is at y + 22 - 83.2 = y - 61.2 and the
            // foot at y + 22 + 28.6 = y + 50.6.
            auto flame = [&](float s, float dy) {
                std::vector<Vector2> pts;
                for (int i = 0; i <= 40; ++i) {
                    const float t = 6.2831853f * static_cast<float>(i) / 40.0f;
                    const float rr = s * (1.0f - 0.45f * std::sin(t * 0.5f) * std::sin(t * 0.5f));
                    const float px = std::sin(t) * rr * 0.75f;
                    float py = -std::cos(t) * rr;
                    if (py < 0) py *= 1.6f + 0.25f * std::sin(t * 3.0f);  // tongues on top
                    pts.push_back({x + px, y + dy + py});
                }
                return pts;
            };
            cv.GlowFill(Shape::Polygon(flame(52, 22)), col, 18, 0.9f);
            // The smaller core is shifted further down so that both flames share a foot: 36 + 0.55
            // * 28 = 51.4 against 50.6.
            cv.GlowFill(Shape::Polygon(flame(28, 36)), Color{1, 0.85f, 0.3f, 1}, 10, 0.8f);
            break;
        }
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> PowerUpArt::Make(int kind) {
    // The second modulo brings negative kinds into range: -1 gives -1, then 16, then 16, while 17
    // gives 0.
    const int k = ((kind % 17) + 17) % 17;
    const int size = ArtMetrics::kPowerUpPixels;
    const float half = static_cast<float>(size) * 0.5f;
    const Vector2 c{half, half};
    const Color col = KindColor(k);
    const float rim = half * 0.86f;
    Canvas2D cv(size, size);
    NeonDraw::GlassDisc(cv, c, rim, col, 0.9f);
    // The glow's reach is the margin outside the rim less one pixel, so the halo fades out before
    // the square edge of the canvas.
    NeonDraw::Ring(cv, c, rim - 6, 10, col, half - rim - 1, 1.1f);
    NeonDraw::Ring(cv, c, rim - 22, 2, NeonPalette::WithAlpha(col, 0.5f), 6, 0.4f);
    Glyph(cv, k, c, NeonPalette::Mix(col, Color::white(), 0.15f));
    // Named after the kind as passed, not the wrapped one: 0 and 17 give the same picture under
    // two names.
    const std::string name = "powerup-" + std::to_string(kind);
    return engine::Sprite::Create(cv.ToTexture(name), ArtMetrics::kPowerUpPixelsPerUnit, name);
}

}  // namespace game
