/*
 * Draws the puck sprites and supplies the outline that goes with them. Make, Ring, Outline and
 * RimColor wrap the variant into 0 to 14; LookOf then gives its two colours, and BodyPolygon tells
 * polygon bodies from round ones. Make and Outline share BodyPolygon, so a change of shape there
 * reaches both the picture and the outline. Make, Ring and Face draw in the same Frame at the same
 * scale, which lets their pictures be laid over one another centre on centre.
 */
#include "game/art/PuckArt.h"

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

// DrawDetail mixes both colours in most emblems, so detail is an accent rather than the emblem's
// sole colour.
struct Look {
    Color rim;
    Color detail;
};

// Rim and detail colour per variant.
Look LookOf(int v) {
    // Takes a wrapped variant; 14 has no case of its own and gets the default.
    switch (v) {
        case 0:
            return {NeonPalette::Hsv(48, 0.9f, 1), NeonPalette::Hsv(30, 0.8f, 1)};
        case 1:
            return {NeonPalette::Hsv(186, 0.9f, 1), NeonPalette::Hsv(210, 0.6f, 1)};
        case 2:
            return {NeonPalette::Hsv(290, 0.8f, 1), NeonPalette::Hsv(320, 0.6f, 1)};
        case 3:
            return {NeonPalette::Hsv(95, 0.85f, 1), NeonPalette::Hsv(150, 0.7f, 1)};
        case 4:
            return {NeonPalette::Hsv(28, 0.95f, 1), NeonPalette::Hsv(50, 0.8f, 1)};
        case 5:
            return {NeonPalette::Hsv(260, 0.35f, 1), NeonPalette::Hsv(200, 0.3f, 1)};
        case 6:
            return {NeonPalette::Hsv(20, 0.9f, 1), NeonPalette::Hsv(210, 0.15f, 0.9f)};
        case 7:
            return {NeonPalette::Hsv(52, 0.95f, 1), NeonPalette::Hsv(15, 0.9f, 1)};
        case 8:
            return {NeonPalette::Hsv(335, 0.8f, 1), NeonPalette::Hsv(350, 0.5f, 1)};
        case 9:
            // Red and blue are the magnet's two poles here, and Make also splits the rim between
            // them.
            return {NeonPalette::Hsv(0, 0.85f, 1), NeonPalette::Hsv(210, 0.85f, 1)};
        case 10:
            return {NeonPalette::Hsv(172, 0.9f, 1), NeonPalette::Hsv(190, 0.5f, 1)};
        case 11:
            return {NeonPalette::Hsv(75, 0.9f, 1), NeonPalette::Hsv(50, 0.9f, 1)};
        case 12:
            return {NeonPalette::Hsv(270, 0.8f, 1), NeonPalette::Hsv(300, 0.5f, 1)};
        case 13:
            return {NeonPalette::Hsv(5, 0.95f, 1), NeonPalette::Hsv(35, 0.95f, 1)};
        default:
            return {NeonPalette::Hsv(55, 0.4f, 1), NeonPalette::Hsv(200, 0.4f, 1)};
    }
}

// The body outline of the polygon-shaped variants; empty for round ones.
std::vector<Vector2> BodyPolygon(int v, Vector2 c, float r) {
    // An empty result is the signal for a round body: Make branches on it and Outline passes it
    // on. A new polygon variant needs a case here, and its emblem in DrawDetail.
    switch (v) {
        case 10:
            return Shape::RegularPoints(c, r, 6, 30);
        case 11:
            // The corners lie 5 percent beyond the radius asked for, so Outline returns this shape
            // with corners at 1.05 rather than 1.
            return Shape::RegularPoints(c, r * 1.05f, 3, 90);
        case 12:
            return Shape::RegularPoints(c, r, 4, 0);
        case 14:
            return Shape::RegularPoints(c, r, 8, 22.5f);
        default:
            return {};
    }
}

// Samples a heart curve that spans 16 units to each side, with its lower tip 17 units below the
// centre; s is pixels per unit. With DrawDetail's s = 0.027 r it is about 0.43 r wide to each side
// and the tip lies 0.46 r down.
void Heart(Canvas2D& cv, Vector2 c, float s, Color col) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 64; ++i) {
        const float t = 6.2831853f * static_cast<float>(i) / 64.0f;
        // The sine goes negative for the left half; pow accepts that because the exponent is a
        // whole number.
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve has y pointing up and the canvas down, hence the minus. The 64 samples stop
        // short of repeating the first, and the closed outline joins the ends.
        pts.push_back({c.x + x * s, c.y - y * s});
    }
    cv.GlowFill(Shape::Polygon(pts), NeonPalette::WithAlpha(col, 0.9f), 10, 0.8f);
    cv.Glow(Shape::Polyline(pts, true), 3, col, 8, 0.6f);
}

// The corners are listed in order around the zig-zag, in units of s, reaching 30 units up and
// down. DrawDetail's s = 0.018 r makes that 0.54 r each way.
void Bolt(Canvas2D& cv, Vector2 c, float s, Color col) {
    const std::vector<Vector2> pts = {{c.x + 6 * s, c.y - 30 * s}, {c.x - 14 * s, c.y + 4 * s},
                                      {c.x - 1 * s, c.y + 4 * s},  {c.x - 8 * s, c.y + 30 * s},
                                      {c.x + 15 * s, c.y - 6 * s}, {c.x + 2 * s, c.y - 6 * s}};
    cv.GlowFill(Shape::Polygon(pts), col, 12, 0.9f);
}

// Draws the emblem, with positions and shapes scaled by r but stroke widths and glows in plain
// pixels. Make calls it after the body and before the rim, so the rim stays on top; Face calls it
// on an empty canvas.
void DrawDetail(Canvas2D& cv, int v, Vector2 c, float r, const Look& look) {
    const Color d = look.detail;
    const Color m = look.rim;
    switch (v) {
        case 0:  // five-point star
            cv.GlowFill(Shape::Polygon(Shape::StarPoints(c, r * 0.62f, r * 0.26f, 5)), m, 10, 0.8f);
            break;
        case 1:  // spinning vortex
            // Three arms 120 degrees apart, each winding through 200 degrees while going from 0.12
            // r out to 0.72 r.
            for (int i = 0; i < 3; ++i) {
                const float a = 120.0f * static_cast<float>(i);
                cv.Glow(
                    Shape::Polyline(NeonDraw::Spiral(c, r * 0.12f, r * 0.72f, a, a + 200), false),
                    4, d, 8, 0.8f);
            }
            break;
        case 2:  // notched orbit
            NeonDraw::DashedRing(cv, c, r * 0.68f, 4, 0.7f, 5, d, 8, 20);
            cv.GlowFill(Shape::Circle(c, r * 0.2f), m, 10, 0.8f);
            break;
        case 3:  // zoom rings and a cross-hair
            NeonDraw::Ring(cv, c, r * 0.66f, 3, d, 7, 0.7f);
            NeonDraw::Ring(cv, c, r * 0.38f, 3, m, 7, 0.7f);
            for (int i = 0; i < 4; ++i) {
                const float a = 90.0f * static_cast<float>(i);
                // Each tick runs from 0.48 r to 0.84 r, so it crosses the outer ring at its
                // middle, 0.66 r, and stays clear of the inner ring at 0.38 r.
                cv.Glow(Shape::Segment(NeonDraw::Polar(c, r * 0.48f, a),
                                       NeonDraw::Polar(c, r * 0.84f, a)),
                        3, m, 6, 0.7f);
            }
            break;
        case 4:  // gear ring
            cv.Glow(Shape::Polyline(Shape::GearPoints(c, r * 0.7f, r * 0.56f, 10, 0.5f), true), 4,
                    d, 8, 0.8f);
            cv.GlowFill(Shape::Circle(c, r * 0.22f), m, 8, 0.7f);
            break;
        case 5: {  // ghost
            // The outline goes over the dome from left to right and back along the hem from right
            // to left; this order keeps the polygon from crossing itself.
            std::vector<Vector2> g;
            for (int i = 0; i <= 16; ++i) {
                const float a = -90.0f + 180.0f * static_cast<float>(i) / 16.0f;
                g.push_back(NeonDraw::Polar({c.x, c.y - r * 0.05f}, r * 0.42f, a));
            }
            const float base = c.y + r * 0.45f;
            for (int i = 0; i <= 6; ++i) {
                const float x = c.x + r * 0.42f - r * 0.84f * static_cast<float>(i) / 6.0f;
                // Seven hem points 0.14 r apart, with the odd ones raised by 0.14 r to make the
                // waves.
                g.push_back({x, base - ((i % 2) ? r * 0.14f : 0.0f)});
            }
            cv.GlowFill(Shape::Polygon(g), NeonPalette::WithAlpha(d, 0.55f), 12, 0.7f);
            // Plain dark fills without glow, so the eyes read as holes in the half-transparent
            // body.
            cv.Fill(Shape::Circle({c.x - r * 0.15f, c.y - r * 0.1f}, r * 0.08f),
                    Color{0.1f, 0.05f, 0.2f, 1});
            cv.Fill(Shape::Circle({c.x + r * 0.15f, c.y - r * 0.1f}, r * 0.08f),
                    Color{0.1f, 0.05f, 0.2f, 1});
            break;
        }
        case 6:  // heavy plate with rivets
            NeonDraw::Ring(cv, c, r * 0.62f, 6, m, 8, 0.6f);
            for (int i = 0; i < 8; ++i) {
                cv.GlowFill(Shape::Circle(
                                NeonDraw::Polar(c, r * 0.8f, 45.0f * static_cast<float>(i)), 3.5f),
                            d, 5, 0.6f);
            }
            cv.Fill(Shape::Circle(c, r * 0.36f),
                    Paint::Radial(c, r * 0.36f, Color{0.5f, 0.55f, 0.6f, 1},
                                  Color{0.2f, 0.22f, 0.26f, 1}));
            break;
        case 7:  // a face: eyes and a grin
            // Face(false) draws this same case, so a change here alters both the puck's own face
            // and the calm overlay.
            cv.GlowFill(Shape::Circle({c.x - r * 0.26f, c.y - r * 0.18f}, r * 0.1f), m, 6, 0.8f);
            cv.GlowFill(Shape::Circle({c.x + r * 0.26f, c.y - r * 0.18f}, r * 0.1f), m, 6, 0.8f);
            // Arc counts anticlockwise from the right, so 210 to 330 is the bottom of the circle
            // and the mouth curves upwards at its ends.
            cv.Glow(Shape::Arc({c.x, c.y - r * 0.05f}, r * 0.44f, 210, 330), 5, m, 8, 0.9f);
            break;
        case 8:
            Heart(cv, {c.x, c.y + r * 0.04f}, r * 0.027f, m);
            break;
        case 9: {  // horseshoe magnet, red and blue poles
            // 180 to 360 is the lower half circle. It ends at 0.34 r left and right of the centre
            // at height y0, just where the two poles start upwards.
            cv.Glow(Shape::Arc({c.x, c.y + r * 0.05f}, r * 0.34f, 180, 360), 11,
                    Color{0.85f, 0.85f, 0.9f, 1}, 6, 0.5f, 0.2f);
            const float y0 = c.y + r * 0.05f;
            cv.Glow(Shape::Segment({c.x - r * 0.34f, y0}, {c.x - r * 0.34f, y0 - r * 0.36f}), 11, m,
                    8, 0.8f);
            cv.Glow(Shape::Segment({c.x + r * 0.34f, y0}, {c.x + r * 0.34f, y0 - r * 0.36f}), 11, d,
                    8, 0.8f);
            break;
        }
        case 10:
            // Six corners turned by 30, as in BodyPolygon, so the inner hexagon's sides run
            // parallel to the body's; variant 12 does the same with its diamond.
            cv.Glow(Shape::Polyline(Shape::RegularPoints(c, r * 0.5f, 6, 30), true), 3, d, 8, 0.7f);
            cv.GlowFill(Shape::Circle(c, r * 0.16f), m, 8, 0.8f);
            break;
        case 11:  // arrow along its push
            cv.Glow(
                Shape::Polyline(NeonDraw::Chevron({c.x - r * 0.2f, c.y}, r * 0.3f, 270, 50), false),
                5, d, 8, 0.9f);
            cv.Glow(
                Shape::Polyline(NeonDraw::Chevron({c.x + r * 0.1f, c.y}, r * 0.3f, 270, 50), false),
                5, d, 8, 0.9f);
            break;
        case 12:
            cv.Glow(Shape::Polyline(Shape::RegularPoints(c, r * 0.5f, 4, 0), true), 3, d, 8, 0.7f);
            cv.GlowFill(Shape::Polygon(Shape::RegularPoints(c, r * 0.2f, 4, 0)), m, 8, 0.8f);
            break;
        case 13: {  // bomb: fuse and spark
            cv.Fill(Shape::Circle({c.x, c.y + r * 0.08f}, r * 0.42f),
                    Paint::Radial({c.x - r * 0.15f, c.y - r * 0.08f}, r * 0.6f,
                                  Color{0.35f, 0.3f, 0.4f, 1}, Color{0.05f, 0.04f, 0.07f, 1}));
            cv.Glow(Shape::Arc({c.x, c.y + r * 0.08f}, r * 0.42f, 0, 360), 2, m, 6, 0.6f);
            // A quarter circle whose 90 degree end is the centre of the spark, 0.34 r + 0.22 r =
            // 0.56 r up, and whose 180 degree end touches the top of the shell.
            cv.Glow(Shape::Arc({c.x + r * 0.3f, c.y - r * 0.34f}, r * 0.22f, 90, 180), 3, d, 6,
                    0.8f);
            cv.GlowFill(Shape::Polygon(Shape::StarPoints({c.x + r * 0.3f, c.y - r * 0.56f},
                                                         r * 0.2f, r * 0.07f, 4, 45)),
                        Color{1, 0.9f, 0.5f, 1}, 10, 1.0f);
            break;
        }
        default:
            // Reached by variant 14. The bolt has a fixed pale yellow and ignores the look's
            // colours.
            Bolt(cv, c, r * 0.018f, Color{1, 0.95f, 0.6f, 1});
            break;
    }
}

std::shared_ptr<engine::Sprite> Finish(Canvas2D& cv, const std::string& name) {
    return engine::Sprite::Create(cv.ToTexture(name), ArtMetrics::kPuckPixelsPerUnit, name);
}

// Every puck picture is drawn on the same square, about the same rim.
struct Frame {
    // The order of the members matters twice: c and r are computed from half, so half must come
    // before them, and the callers unpack the four by position.
    int size = ArtMetrics::kPuckPixels;
    float half = static_cast<float>(ArtMetrics::kPuckPixels) * 0.5f;
    Vector2 c{half, half};
    float r = half * ArtMetrics::kPuckRimFraction;
};

// Brings negative variants into range too: -1 becomes 14, and 15 becomes 0. LookOf, BodyPolygon
// and DrawDetail rely on it, since a stray number would fall to their defaults.
int Wrap(int variant) {
    return ((variant % 15) + 15) % 15;
}

}  // namespace

engine::Color PuckArt::RimColor(int variant) {
    return LookOf(Wrap(variant)).rim;
}

std::string PuckArt::RingPath(int variant) {
    // Uses the variant as passed, so 0 and 15 have different paths though their rings look the
    // same.
    return "Pucks/ring-" + std::to_string(variant);
}

std::string PuckArt::FacePath(bool angry) {
    return angry ? "Pucks/face-angry" : "Pucks/face-normal";
}

std::vector<Vector2> PuckArt::Outline(int variant) {
    std::vector<Vector2> points = BodyPolygon(Wrap(variant), {0.0f, 0.0f}, 1.0f);
    // The flip also reverses the direction in which the corners run round the shape.
    for (Vector2& p : points) p.y = -p.y;  // the canvas counts rows downwards
    return points;
}

std::shared_ptr<engine::Sprite> PuckArt::Ring(int variant) {
    const int v = Wrap(variant);
    const auto [size, half, c, r] = Frame{};
    const Look look = LookOf(v);
    Canvas2D cv(size, size);
    // Few broad dashes: a turn must read at phone size.
    const Color light{0.5f + 0.5f * look.detail.r, 0.5f + 0.5f * look.detail.g,
                      0.5f + 0.5f * look.detail.b, 1.0f};
    // The colour is halfway between the detail colour and white: a channel of 0.2 becomes 0.6.
    NeonDraw::DashedRing(cv, c, r * 0.84f, 3, 0.42f, 7, light, 8, 15);
    // The white dot marks one spot on the ring; three equal dashes alone would look the same after
    // each third of a turn.
    cv.GlowFill(Shape::Circle(NeonDraw::Polar(c, r * 0.84f, 15), 5.0f), Color{1, 1, 1, 1}, 6, 0.8f);
    return Finish(cv, "ring-" + std::to_string(variant));
}

std::shared_ptr<engine::Sprite> PuckArt::Face(bool angry) {
    const auto [size, half, c, r] = Frame{};
    // 7 is the face variant, so the calm overlay matches the face that Make draws on that puck.
    const Look look = LookOf(7);
    Canvas2D cv(size, size);
    if (!angry) {
        DrawDetail(cv, 7, c, r, look);
        return Finish(cv, "face-normal");
    }
    // The angry face covers the calm one: a red-hot disc, slanted brows and a frown.
    cv.Fill(Shape::Circle(c, r * 0.7f), Paint::Radial(c, r * 0.7f, Color{0.55f, 0.08f, 0.02f, 1},
                                                      Color{0.25f, 0.03f, 0.02f, 1}));
    const Color hot = NeonPalette::Hsv(8, 0.95f, 1);
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        // The inner end of each brow is lower than the outer, 0.22 r against 0.4 r above the
        // centre, which makes the scowl; s mirrors it.
        cv.Glow(Shape::Segment({c.x + s * r * 0.44f, c.y - r * 0.4f},
                               {c.x + s * r * 0.1f, c.y - r * 0.22f}),
                5, hot, 6, 0.9f);
        cv.GlowFill(Shape::Circle({c.x + s * r * 0.26f, c.y - r * 0.1f}, r * 0.09f), hot, 6, 0.8f);
    }
    cv.Glow(Shape::Arc({c.x, c.y + r * 0.5f}, r * 0.34f, 215, 325), 5, hot, 8, 0.9f);
    return Finish(cv, "face-angry");
}

std::shared_ptr<engine::Sprite> PuckArt::Make(int variant) {
    const int v = Wrap(variant);
    const auto [size, half, c, r] = Frame{};
    const Look look = LookOf(v);

    Canvas2D cv(size, size);
    // Drawn 4 pixels inside r, half the 8-pixel rim stroke, as are the round rims below.
    const std::vector<Vector2> poly = BodyPolygon(v, c, r - 4.0f);
    // The room between the rim and the canvas edge less one pixel, so the glow is not cut off
    // square.
    const float reach = half - r - 1.0f;
    if (poly.empty()) {
        // Variant 5, the ghost, gets much thinner glass than the rest and a dashed rim to match.
        NeonDraw::GlassDisc(cv, c, r, look.rim, v == 5 ? 0.45f : 0.92f);
        DrawDetail(cv, v, c, r, look);
        if (v == 9) {  // the magnet's rim is half red, half blue
            cv.Glow(Shape::Arc(c, r - 4, 0, 180), 8, look.rim, reach, 1.0f);
            cv.Glow(Shape::Arc(c, r - 4, 180, 360), 8, look.detail, reach, 1.0f);
        } else if (v == 5) {
            NeonDraw::DashedRing(cv, c, r - 4, 16, 0.6f, 6, look.rim, reach, 0);
        } else {
            cv.Glow(Shape::Arc(c, r - 4, 0, 360), 8, look.rim, reach, 1.0f);
        }
    } else {
        // A dark tint of the rim colour: a full channel gives 0.16, an empty one still 0.02 or
        // 0.03, so the body is not pure black.
        const Color glass{look.rim.r * 0.14f + 0.02f, look.rim.g * 0.14f + 0.02f,
                          look.rim.b * 0.14f + 0.03f, 0.92f};
        cv.Fill(Shape::Polygon(poly), glass);
        DrawDetail(cv, v, c, r, look);
        cv.Glow(Shape::Polyline(poly, true), 8, look.rim, reach, 1.0f);
    }
    return Finish(cv, "puck-" + std::to_string(variant));
}

}  // namespace game
