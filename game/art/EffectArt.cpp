/*
 * Draws the small sprites for bars, their glows, sparks, ripples, goal bursts, stars and confetti.
 * Each method of EffectArt sizes a Canvas2D from ArtMetrics, layers its shapes on it in order and
 * hands it to Finish, which makes a texture of it and wraps that in a sprite. Nothing is cached
 * here, so a call paints its image anew. Apart from the ripple, the art is white or grey, which
 * leaves the colour to a tint.
 */
#include "game/art/EffectArt.h"

#include <cmath>

#include "game/art/ArtMetrics.h"
#include "game/art/Canvas2D.h"
#include "game/art/NeonDraw.h"
#include "game/art/NeonPalette.h"
#include "game/art/Noise.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

std::shared_ptr<engine::Sprite> Finish(const Canvas2D& cv, const char* name, float ppu) {
    return engine::Sprite::Create(cv.ToTexture(name), ppu, name);
}

// The capsule of the bar's tube inside an image of the given size, centred.
Shape BarCapsule(float width, float height, float inset) {
    // The corner radius equals the half width, so the ends are full half circles. The inset
    // shrinks radius and half extents alike, which keeps that true; it has to stay below half the
    // bar's width for the radius to be positive.
    const float r = ArtMetrics::kBarWidth * 0.5f - inset;
    return Shape::RoundedBox(
        {width * 0.5f, height * 0.5f},
        {ArtMetrics::kBarWidth * 0.5f - inset, ArtMetrics::kBarHeight * 0.5f - inset}, r);
}

}  // namespace

std::shared_ptr<engine::Sprite> EffectArt::Bar() {
    const float w = ArtMetrics::kBarWidth;
    const float h = ArtMetrics::kBarHeight;
    Canvas2D cv(ArtMetrics::kBarWidth, ArtMetrics::kBarHeight);
    // A glass tube: grey edges, a white-hot middle line; the tint gives it its colour.
    const float halfW = w * 0.5f - 1.0f;
    cv.Fill(BarCapsule(w, h, 1.0f), Color{1, 1, 1, 1});
    cv.Shade([&](int x, int y, float* p) {
        if (p[3] <= 0) return;
        const float fx = (static_cast<float>(x) + 0.5f - w * 0.5f) / halfW;
        // Positive only near the two ends, where the tube rounds off. Along the straight part it
        // is clamped to 0 below, and the distance from the axis then depends on fx alone.
        const float fy = std::abs(static_cast<float>(y) + 0.5f - h * 0.5f) - (h * 0.5f - halfW);
        const float across =
            std::min(1.0f, std::sqrt(fx * fx + std::pow(std::max(0.0f, fy) / halfW, 2.0f)));
        // Brightness is 1 on the axis, about 0.93 halfway out and 0.62 at the rim. Limiting across
        // to 1 keeps the base of pow from going negative, which with a fractional exponent would
        // give NaN.
        const float shade = 0.62f + 0.38f * std::pow(1.0f - across * across, 0.7f);
        p[0] *= shade;
        p[1] *= shade;
        p[2] *= shade;
    });
    return Finish(cv, "bar", ArtMetrics::kBarPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> EffectArt::BarGlow(bool more) {
    const float w = ArtMetrics::kBarGlowWidth;
    const float h = ArtMetrics::kBarGlowHeight;
    Canvas2D cv(ArtMetrics::kBarGlowWidth, ArtMetrics::kBarGlowHeight);
    const Shape tube = BarCapsule(w, h, 2.0f);
    // The reach stays 3 pixels short of the margin, so the glow fades out before the image's
    // border instead of being cut there.
    const float reach = ArtMetrics::kBarGlowMargin - 3.0f;
    cv.GlowFill(tube, Color{1, 1, 1, more ? 0.95f : 0.7f}, reach, more ? 1.0f : 0.75f);
    if (more) cv.Halo(tube, Color{1, 1, 1, 0.6f}, reach, 0.9f);
    return Finish(cv, more ? "barGlowMore" : "barGlow", ArtMetrics::kBarPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> EffectArt::Spark() {
    const float w = ArtMetrics::kSparkWidth;
    const float h = ArtMetrics::kSparkHeight;
    Canvas2D cv(ArtMetrics::kSparkWidth, ArtMetrics::kSparkHeight);
    // A streak: bright head on the right, a tapering tail to the left.
    std::vector<Vector2> tail = {
        {6, h * 0.5f}, {w - 20, h * 0.5f - 4.5f}, {w - 8, h * 0.5f}, {w - 20, h * 0.5f + 4.5f}};
    // The tail starts as a point at x = 6, is 9 pixels thick at w - 20 and closes at w - 8; the
    // head's circle then covers its thick end.
    cv.GlowFill(Shape::Polygon(tail), Color{1, 1, 1, 0.9f}, 9, 0.8f);
    cv.GlowFill(Shape::Circle({w - 18, h * 0.5f}, 4.0f), Color{1, 1, 1, 1}, 10, 1.0f);
    return Finish(cv, "spark", ArtMetrics::kEffectPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> EffectArt::Ripple(bool blue) {
    const int size = ArtMetrics::kRipplePixels;
    const float half = size * 0.5f;
    Canvas2D cv(size, size);
    const Color c = blue ? NeonPalette::Hsv(200, 0.85f, 1) : NeonPalette::Hsv(350, 0.85f, 1);
    // Radius and glow add up to 0.7 + 0.28 = 0.98 of the half size, which keeps the outer glow
    // within the image.
    NeonDraw::Ring(cv, {half, half}, half * 0.7f, 6, c, half * 0.28f, 1.0f);
    NeonDraw::Ring(cv, {half, half}, half * 0.45f, 2, NeonPalette::WithAlpha(c, 0.5f), 8, 0.5f);
    return Finish(cv, blue ? "rippleBlue" : "rippleRed", ArtMetrics::kEffectPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> EffectArt::GoalBurst() {
    const int size = ArtMetrics::kGoalBurstPixels;
    const float half = size * 0.5f;
    const Vector2 c{half, half};
    Canvas2D cv(size, size);
    cv.Halo(Shape::Circle(c, half * 0.12f), Color{1, 1, 1, 1}, half * 0.85f, 0.8f);
    Noise rng(77);
    for (int i = 0; i < 24; ++i) {
        // 24 steps of 15 degrees make a full turn. The jitter of up to 4 degrees either way leaves
        // neighbouring rays at least 7 degrees apart, and odd rays are shorter than even ones.
        const float a = 15.0f * static_cast<float>(i) + rng.Range(-4, 4);
        const float len = half * (i % 2 ? rng.Range(0.5f, 0.7f) : rng.Range(0.75f, 0.92f));
        const std::vector<Vector2> ray = {NeonDraw::Polar(c, half * 0.12f, a - 4),
                                          NeonDraw::Polar(c, len, a),
                                          NeonDraw::Polar(c, half * 0.12f, a + 4)};
        cv.GlowFill(Shape::Polygon(ray), Color{1, 1, 1, 0.8f}, 8, 0.6f);
    }
    NeonDraw::Ring(cv, c, half * 0.3f, 4, Color{1, 1, 1, 0.9f}, 14, 0.8f);
    cv.GlowFill(Shape::Circle(c, half * 0.1f), Color{1, 1, 1, 1}, 18, 1.0f);
    return Finish(cv, "goalBurst", ArtMetrics::kEffectPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> EffectArt::Star() {
    const int size = ArtMetrics::kStarPixels;
    const float half = size * 0.5f;
    const Vector2 c{half, half};
    Canvas2D cv(size, size);
    cv.Halo(Shape::Circle(c, 2.0f), Color{1, 1, 1, 1}, half - 2, 0.7f);
    cv.GlowFill(Shape::Polygon(Shape::StarPoints(c, half * 0.9f, half * 0.14f, 4)),
                Color{1, 1, 1, 1}, 6, 0.8f);
    // Half as long and turned by 45 degrees, so its points fall between the four long ones.
    cv.GlowFill(Shape::Polygon(Shape::StarPoints(c, half * 0.45f, half * 0.1f, 4, 45)),
                Color{1, 1, 1, 0.8f}, 4, 0.6f);
    return Finish(cv, "star", ArtMetrics::kEffectPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> EffectArt::Confetti() {
    const float w = ArtMetrics::kConfettiWidth;
    const float h = ArtMetrics::kConfettiHeight;
    Canvas2D cv(ArtMetrics::kConfettiWidth, ArtMetrics::kConfettiHeight);
    cv.Fill(Shape::RoundedBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 3, h * 0.5f - 3}, 3),
            Paint::Linear({0, 0}, Color{1, 1, 1, 1}, {0, h}, Color{0.78f, 0.78f, 0.78f, 1}));
    return Finish(cv, "confetti", ArtMetrics::kEffectPixelsPerUnit);
}

}  // namespace game
