/*
 * Supplies white pictures by name. Each public method gives Shared a name, a canvas size and a
 * drawing function, and Shared passes them to ArtLibrary under a "Levels/" path. Within a drawing
 * the order counts: an erasing shape cuts only what is already there, so holes follow the fills
 * they pierce.
 */
#include "game/art/LevelArt.h"

#include <functional>
#include <string>

#include "engine/platform/Resources.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Canvas2D.h"
#include "game/art/Shape.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

// The icon coordinates assume this size, with kMid as the centre, so they have to change together.
constexpr int kIcon = 128;
constexpr float kLine = 10.0f;
const Vector2 kMid{64.0f, 64.0f};

// One picture per name ("Levels/<name>", cached on disk): a page has twenty rings, not twenty
// textures.
std::shared_ptr<engine::Sprite> Shared(const std::string& name, int size,
                                       std::function<void(Canvas2D&)> draw) {
    // The lambda owns its copies of the name, size and drawing, so it does not depend on Shared's
    // arguments still being alive when it runs. The name also labels the texture and sprite, and
    // two pictures must not share one, or they would share a path.
    return ArtLibrary::Load("Levels/" + name, [name, size, draw = std::move(draw)] {
        Canvas2D cv(size, size);
        draw(cv);
        return engine::Sprite::Create(cv.ToTexture(name), 100.0f, name);
    });
}

}  // namespace

std::shared_ptr<engine::Sprite> LevelArt::Ring() {
    return Shared("level-ring", 192, [](Canvas2D& cv) {
        // A radius of 70 about the centre of a 192 canvas leaves 26 pixels to the edge, enough for
        // half the tube (3.5) and the halo of 20.
        cv.Glow(Shape::Circle({96, 96}, 70), 7.0f, Color::white(), 20.0f, 0.9f, 0.45f);
    });
}

std::shared_ptr<engine::Sprite> LevelArt::RoundFrame() {
    return Shared("round-button", 192, [](Canvas2D& cv) {
        const Shape disc = Shape::Circle({96, 96}, 70);
        // The dark face goes down first so that the tube and its light lie on top of it.
        cv.Fill(disc, Paint(Color{0.06f, 0.05f, 0.12f, 0.82f}));
        cv.Glow(disc, 6.0f, Color::white(), 22.0f, 0.8f, 0.4f);
    });
}

std::shared_ptr<engine::Sprite> LevelArt::Lock() {
    return Shared("icon-lock", kIcon, [](Canvas2D& cv) {
        cv.Stroke(Shape::Arc({64, 56}, 24, 0, 180), kLine, Color::white());
        // The legs stand at 64 - 24 and 64 + 24, the arc's radius, and run down to 66. The body
        // starts at 60, so they overlap it and no seam shows.
        cv.Stroke(Shape::Segment({40, 56}, {40, 66}), kLine, Color::white());
        cv.Stroke(Shape::Segment({88, 56}, {88, 66}), kLine, Color::white());
        cv.Fill(Shape::RoundedBox({64, 86}, {36, 26}, 7), Color::white());
        // Erasing makes a real hole, so the keyhole shows what is behind the icon whatever the
        // tint.
        cv.Fill(Shape::Circle({64, 82}, 7), Color::white(), Canvas2D::Blend::Erase);
    });
}

std::shared_ptr<engine::Sprite> LevelArt::Tick() {
    return Shared("icon-tick", kIcon, [](Canvas2D& cv) {
        cv.Stroke(Shape::Polyline({{24, 66}, {52, 94}, {104, 34}}, false), kLine * 1.4f,
                  Color::white());
    });
}

std::shared_ptr<engine::Sprite> LevelArt::Gift() {
    return Shared("icon-gift", kIcon, [](Canvas2D& cv) {
        const Color white = Color::white();
        cv.Fill(Shape::RoundedBox({64, 84}, {38, 28}, 5), white);
        cv.Fill(Shape::RoundedBox({64, 50}, {44, 10}, 4), white);
        // Cuts a ribbon gap 12 wide through both lid and box, from y 32 to 116. The bow's loops
        // reach into this strip, so they are drawn after it to stay whole.
        cv.Fill(Shape::RoundedBox({64, 74}, {6, 42}, 0), white, Canvas2D::Blend::Erase);
        cv.Stroke(Shape::Circle({50, 30}, 10), kLine * 0.7f, white);
        cv.Stroke(Shape::Circle({78, 30}, 10), kLine * 0.7f, white);
    });
}

std::shared_ptr<engine::Sprite> LevelArt::Star() {
    return Shared("icon-star", kIcon, [](Canvas2D& cv) {
        // The points reach 56 from the middle and the glow adds 8, which comes to 64, exactly the
        // distance to the canvas edge.
        const Shape star = Shape::Polygon(Shape::StarPoints(kMid, 56, 24, 5));
        cv.GlowFill(star, Color::white(), 8.0f, 0.8f);
    });
}

std::shared_ptr<engine::Sprite> LevelArt::Trophy() {
    return Shared("icon-trophy", kIcon, [](Canvas2D& cv) {
        const Color white = Color::white();
        cv.Fill(Shape::Polygon({{34, 22}, {94, 22}, {88, 62}, {64, 78}, {40, 62}}), white);
        cv.Stroke(Shape::Arc({34, 40}, 14, 180, 360), kLine * 0.7f, white);
        cv.Stroke(Shape::Arc({94, 40}, 14, 0, 180), kLine * 0.7f, white);
        // The stem runs from 76 to 100, overlapping the cup's tip at 78 and the foot's upper edge
        // at 97, so the three read as one piece.
        cv.Fill(Shape::RoundedBox({64, 88}, {6, 12}, 0), white);
        cv.Fill(Shape::RoundedBox({64, 104}, {26, 7}, 3), white);
    });
}

std::shared_ptr<engine::Sprite> LevelArt::Gear() {
    return Shared("icon-gear", kIcon, [](Canvas2D& cv) {
        cv.Fill(Shape::Polygon(Shape::GearPoints(kMid, 54, 40, 8)), Color::white());
        // The hub is cut after the body is filled; the other way round the fill would close it.
        cv.Fill(Shape::Circle(kMid, 17), Color::white(), Canvas2D::Blend::Erase);
    });
}

std::shared_ptr<engine::Sprite> LevelArt::Globe() {
    return Shared("icon-globe", kIcon, [](Canvas2D& cv) {
        const Color white = Color::white();
        const float w = kLine * 0.7f;
        cv.Stroke(Shape::Circle(kMid, 48), w, white);
        cv.Stroke(Shape::Segment({16, 64}, {112, 64}), w, white);
        cv.Stroke(Shape::Segment({64, 16}, {64, 112}), w, white);
        cv.Stroke(Shape::Arc({64, 64}, 48, 0, 360), w, white);
        // At 24 above the middle a circle of radius 48 is about 41.6 wide to each side. The line
        // goes 40 each way and so ends under the rim's stroke; the one at 88 mirrors it.
        cv.Stroke(Shape::Segment({24, 40}, {104, 40}), w, white);
        cv.Stroke(Shape::Segment({24, 88}, {104, 88}), w, white);
        // The two curved meridians are mirror images about x = 64 and share their ends at the top
        // and bottom of the rim.
        cv.Stroke(Shape::Polyline({{64, 16}, {42, 40}, {36, 64}, {42, 88}, {64, 112}}, false), w,
                  white);
        cv.Stroke(Shape::Polyline({{64, 16}, {86, 40}, {92, 64}, {86, 88}, {64, 112}}, false), w,
                  white);
    });
}

std::shared_ptr<engine::Sprite> LevelArt::Power() {
    return Shared("icon-power", kIcon, [](Canvas2D& cv) {
        cv.Stroke(Shape::Arc({64, 68}, 40, 40, 320), kLine, Color::white());
        cv.Stroke(Shape::Segment({64, 18}, {64, 62}), kLine, Color::white());
    });
}

}  // namespace game
