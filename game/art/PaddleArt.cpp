#include "game/art/PaddleArt.h"

#include <string>

#include "game/art/ArtMetrics.h"
#include "game/art/Canvas2D.h"
#include "game/art/NeonDraw.h"
#include "game/art/NeonPalette.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

void DrawPattern(Canvas2D& cv, int skin, Vector2 c, float rim, Color main, Color accent) {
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
                const float a = 90.0f * static_cast<float>(i);
                cv.Glow(Shape::Polyline(NeonDraw::Spiral(c, 42 * s, 96 * s, a, a + 110), false),
                        5 * s, accent, 12 * s, 0.8f);
            }
            break;
        case 6:  // spokes
            for (int i = 0; i < 8; ++i) {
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
    const Color main = opponent ? NeonPalette::OpponentMain(skin) : NeonPalette::PlayerMain(skin);
    const Color accent =
        opponent ? NeonPalette::OpponentAccent(skin) : NeonPalette::PlayerAccent(skin);

    Canvas2D cv(size, size);
    NeonDraw::GlassDisc(cv, c, rim, main);
    DrawPattern(cv, ((skin % 10) + 10) % 10, c, rim, main, accent);
    // The rim tube: thick, white-hot in its middle, its halo filling the rest of the image.
    const float rimWidth = 11.0f;
    cv.Glow(Shape::Arc(c, rim - rimWidth * 0.5f, 0, 360), rimWidth, main, half - rim - 1.0f, 1.1f);
    NeonDraw::Knob(cv, c, 34.0f, main, accent);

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
    cv.Glow(Shape::Arc(c, rim - rimWidth * 0.5f, 0, 360), rimWidth, white, half - rim - 1.0f, 1.1f);
    return engine::Sprite::Create(cv.ToTexture("flag-casing"), ArtMetrics::kPaddlePixelsPerUnit,
                                  "flag-casing");
}

}  // namespace game
