/*
 * Draws paddle images as squares that share one size, centre and rim radius taken from ArtMetrics,
 * so they line up when laid over each other. Make stacks a glass disc, the skin's pattern, the rim
 * tube and the knob on a canvas, then wraps the result in a sprite. FlagCasing draws the tube
 * alone in white, and FlagDisc resamples a flag into a disc that ends at the same rim. The
 * geometry is worked out again in each of the three, so a change to one has to be repeated in the
 * others.
 */
#include "game/art/PaddleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/ArtMetrics.h"
#include "game/art/Canvas2D.h"
#include "game/art/NeonDraw.h"
#include "game/art/NeonPalette.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

// Draws one skin's pattern in the space between knob and rim. `skin` must already be wrapped to
// 0..9: a number without its own case falls through to the gear, which is meant for 9.
void DrawPattern(Canvas2D& cv, int skin, Vector2 c, float rim, Color main, Color accent) {
    // At a rim of 55 pixels s is 0.5, so a ring laid out at radius 72 and width 4 is drawn at 36
    // and 2.
    const float s = rim / 110.0f;  // patterns are laid out for a rim of 110 pixels
    switch (skin) {
        case 0:  // classic: one inner ring
            NeonDraw::Ring(cv, c, 72 * s, 4 * s, accent, 12 * s, 0.7f);
            break;
        case 1:  // double rings
            NeonDraw::Ring(cv, c, 90 * s, 5 * s, main, 12 * s, 0.8f);
            NeonDraw::Ring(cv, c, 62 * s, 5 * s, accent, 12 * s, 0.8f);
            break;
        case 2:  // dashed orbit
            NeonDraw::DashedRing(cv, c, 86 * s, 12, 0.55f, 7 * s, accent, 12 * s, 6);
            NeonDraw::Ring(cv, c, 56 * s, 3 * s, main, 10 * s, 0.6f);
            break;
        case 3:  // hexagons
            cv.Glow(Shape::Polyline(Shape::RegularPoints(c, 86 * s, 6), true), 5 * s, accent,
                    12 * s, 0.8f);
            cv.Glow(Shape::Polyline(Shape::RegularPoints(c, 54 * s, 6, 30), true), 3 * s, main,
                    10 * s, 0.6f);
            break;
        case 4:  // star
            cv.Glow(Shape::Polyline(Shape::StarPoints(c, 90 * s, 40 * s, 5), true), 4 * s, accent,
                    12 * s, 0.8f);
            break;
        case 5:  // vortex arms
            for (int i = 0; i < 4; ++i) {
                // The arms start a quarter turn apart and each sweeps 110 degrees on its way out,
                // so an arm's outer end passes the next arm's starting angle by 20 degrees.
                const float a = 90.0f * static_cast<float>(i);
                cv.Glow(Shape::Polyline(NeonDraw::Spiral(c, 42 * s, 96 * s, a, a + 110), false),
                        5 * s, accent, 12 * s, 0.8f);
            }
            break;
        case 6:  // spokes
            for (int i = 0; i < 8; ++i) {
                // The half step of 22.5 degrees leaves the straight up direction between two
                // spokes, at 337.5 and 22.5. The spokes end at 92, inside the thin ring at 97.
                const float a = 45.0f * static_cast<float>(i) + 22.5f;
                cv.Glow(
                    Shape::Segment(NeonDraw::Polar(c, 46 * s, a), NeonDraw::Polar(c, 92 * s, a)),
                    5 * s, accent, 10 * s, 0.8f);
            }
            NeonDraw::Ring(cv, c, 97 * s, 2 * s, main, 8 * s, 0.5f);
            break;
        case 7:  // target: alternating rings
            NeonDraw::Ring(cv, c, 92 * s, 6 * s, accent, 10 * s, 0.8f);
            NeonDraw::Ring(cv, c, 72 * s, 4 * s, main, 10 * s, 0.8f);
            NeonDraw::Ring(cv, c, 54 * s, 3 * s, accent, 8 * s, 0.7f);
            break;
        case 8:  // petals
            for (int i = 0; i < 6; ++i) {
                // Six centres on a circle of 64 are also 64 apart, while two petal radii add up to
                // 54, so neighbouring petals stay separate. They span radii 37 to 91.
                const Vector2 p = NeonDraw::Polar(c, 64 * s, 60.0f * static_cast<float>(i));
                cv.Glow(Shape::Arc(p, 27 * s, 0, 360), 4 * s, accent, 10 * s, 0.7f);
            }
            break;
        default:  // gear: the rim itself is toothed
            cv.Glow(Shape::Polyline(Shape::GearPoints(c, 100 * s, 88 * s, 18, 0.45f), true), 5 * s,
                    accent, 10 * s, 0.8f);
            NeonDraw::Ring(cv, c, 62 * s, 4 * s, main, 10 * s, 0.7f);
            break;
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> PaddleArt::Make(int skin, bool opponent) {
    const int size = ArtMetrics::kPaddlePixels;
    const float half = static_cast<float>(size) * 0.5f;
    const Vector2 c{half, half};
    const float rim = half * ArtMetrics::kPaddleRimFraction;
    // Only the colours depend on the side; a skin has the same pattern for player and opponent.
    const Color main = opponent ? NeonPalette::OpponentMain(skin) : NeonPalette::PlayerMain(skin);
    const Color accent =
        opponent ? NeonPalette::OpponentAccent(skin) : NeonPalette::PlayerAccent(skin);

    Canvas2D cv(size, size);
    // The order of calls is the stacking order: the nearly opaque glass has to come first or it
    // would darken the pattern, and the knob comes last so it sits on top.
    NeonDraw::GlassDisc(cv, c, rim, main);
    // The palette wraps skin numbers the same way, so pattern and colours agree: -1 draws pattern
    // 9 in the colours of row 9.
    DrawPattern(cv, ((skin % 10) + 10) % 10, c, rim, main, accent);
    // The rim tube: thick, white-hot in its middle, its halo filling the rest of the image.
    const float rimWidth = 11.0f;
    // The arc runs half a tube width inside the rim, which puts the tube's outer edge on the rim
    // itself. The halo stops one pixel short of the image border so it isn't cut off straight: if
    // half were 128 and rim 110, it would reach 17 pixels, to 127.
    cv.Glow(Shape::Arc(c, rim - rimWidth * 0.5f, 0, 360), rimWidth, main, half - rim - 1.0f, 1.1f);
    // The knob's 34 pixels and the tube's 11 are fixed, while the pattern scales with the rim. A
    // different image size would change their proportions.
    NeonDraw::Knob(cv, c, 34.0f, main, accent);

    // The name carries the number as passed in, so skins 3 and 13 look alike but are named
    // differently.
    const std::string name = std::string(opponent ? "ai-" : "player-") + std::to_string(skin);
    return engine::Sprite::Create(cv.ToTexture(name), ArtMetrics::kPaddlePixelsPerUnit, name);
}

std::shared_ptr<engine::Sprite> PaddleArt::FlagCasing() {
    const int size = ArtMetrics::kPaddlePixels;
    const float half = static_cast<float>(size) * 0.5f;
    const Vector2 c{half, half};
    const float rim = half * ArtMetrics::kPaddleRimFraction;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    Canvas2D cv(size, size);
    const float rimWidth = 11.0f;
    // Uses the same radius, width, reach and strength as the rim in Make; keep the two in step, or
    // casings and paddles will no longer match. No glass is drawn, so the inside stays clear.
    cv.Glow(Shape::Arc(c, rim - rimWidth * 0.5f, 0, 360), rimWidth, white, half - rim - 1.0f, 1.1f);
    return engine::Sprite::Create(cv.ToTexture("flag-casing"), ArtMetrics::kPaddlePixelsPerUnit,
                                  "flag-casing");
}

// Works backwards from the output: for each pixel of the disc it finds the matching spot in the
// flag, blends the four texels around it and fades alpha at the edge. Pixels outside the disc are
// not written. If the flag has no texture, or an empty one, the disc is returned as
// Texture::Create made it.
std::shared_ptr<engine::Sprite> PaddleArt::FlagDisc(const engine::Sprite& flag) {
    const int size = ArtMetrics::kPaddlePixels;
    const float half = static_cast<float>(size) * 0.5f;
    const float rim = half * ArtMetrics::kPaddleRimFraction;
    auto disc = engine::Texture::Create(size, size, "flag-disc-" + flag.name());
    const engine::Texture* source = flag.texture().get();
    if (source != nullptr && source->width() > 0 && source->height() > 0) {
        // The sprite's middle square, in texture pixels with y from the top row.
        const engine::Rect& r = flag.rect();
        // The shorter side sets the square, centred on the longer one: a 300 by 200 rect at x = 0
        // gives side 200 and left 50.
        const float side = std::min(r.width, r.height);
        const float left = r.x + (r.width - side) * 0.5f;
        // The rect's y counts from the bottom but pixel rows count from the top, so it is flipped:
        // in a texture 256 high, a rect with y 16 and height 200 starts at row 40.
        const float top =
            static_cast<float>(source->height()) - (r.y + r.height) + (r.height - side) * 0.5f;
        const auto at = [source](int x, int y) {
            // Blending at the border asks for texels one step outside the texture; clamping
            // repeats the edge texel instead.
            return source->GetPixel(std::clamp(x, 0, source->width() - 1),
                                    std::clamp(y, 0, source->height() - 1));
        };
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - half;
                const float dy = static_cast<float>(y) + 0.5f - half;
                // Smooths the edge over one pixel: full up to rim - 0.5, half at the rim, nothing
                // from rim + 0.5 on.
                const float coverage =
                    std::clamp(rim + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                // Bilinear from the square: the disc's diameter spans its side.
                const float u = left + (dx + rim) / (2.0f * rim) * side - 0.5f;
                const float v = top + (dy + rim) / (2.0f * rim) * side - 0.5f;
                // floor is needed because u can be negative: -0.5 must give texel -1 with fraction
                // 0.5, where a plain cast would give 0 and a negative fraction.
                const int x0 = static_cast<int>(std::floor(u));
                const int y0 = static_cast<int>(std::floor(v));
                const float fx = u - static_cast<float>(x0);
                const float fy = v - static_cast<float>(y0);
                const engine::Color c00 = at(x0, y0), c10 = at(x0 + 1, y0);
                const engine::Color c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
                // Blends along x in the upper and lower rows, then between the rows along y. With
                // both fractions at 0.5 it is the plain mean of the four.
                const auto mix = [&](float a, float b, float c, float d) {
                    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
                };
                // Coverage scales alpha alone, so edge pixels turn transparent without their
                // colour going dark.
                disc->SetPixel(
                    x, y,
                    {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
                     mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a) * coverage});
            }
        }
    }
    return engine::Sprite::Create(disc, ArtMetrics::kPaddlePixelsPerUnit, flag.name());
}

}  // namespace game
