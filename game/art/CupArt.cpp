#include "game/art/CupArt.h"

#include <string>
#include <vector>

#include "game/art/Canvas2D.h"
#include "game/art/NeonDraw.h"
#include "game/art/Shape.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kSize = static_cast<float>(CupArt::kTrophySize);
constexpr float kMidX = kSize * 0.5f;

Color Glass(Color c) {
    return {c.r * 0.22f, c.g * 0.22f, c.b * 0.22f, 0.9f};
}

// Dark glass inside a neon tube: every trophy part is drawn this way.
void Part(Canvas2D& cv, const Shape& shape, Color color, float width = 7.0f) {
    cv.Fill(shape, Paint(Glass(color)));
    cv.Glow(shape, width, color, 14.0f, 1.0f, 0.55f);
}

// The foot every trophy stands on: a plinth, a step and the stem up to the bowl.
void Foot(Canvas2D& cv, Color color, float stemTop, float stemHalf) {
    Part(cv, Shape::RoundedBox({kMidX, 222.0f}, {62.0f, 12.0f}, 5.0f), color);
    Part(cv, Shape::RoundedBox({kMidX, 200.0f}, {40.0f, 9.0f}, 4.0f), color, 6.0f);
    const float stemBottom = 190.0f;
    Part(cv,
         Shape::Polygon({{kMidX - stemHalf, stemTop},
                         {kMidX + stemHalf, stemTop},
                         {kMidX + stemHalf * 0.6f, stemBottom},
                         {kMidX - stemHalf * 0.6f, stemBottom}}),
         color, 6.0f);
}

// A bowl from its rim (y = top, half width = rimHalf) narrowing to its foot at y = bottom.
std::vector<Vector2> Bowl(float top, float rimHalf, float bottom, float footHalf) {
    std::vector<Vector2> points{{kMidX - rimHalf, top}, {kMidX + rimHalf, top}};
    // The belly: a curve from the rim down to the foot on each side.
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float half = rimHalf + (footHalf - rimHalf) * t * t;
        points.push_back({kMidX + half, top + (bottom - top) * t});
    }
    for (int i = kSteps; i >= 1; --i) {
        const float t = static_cast<float>(i) / kSteps;
        const float half = rimHalf + (footHalf - rimHalf) * t * t;
        points.push_back({kMidX - half, top + (bottom - top) * t});
    }
    return points;
}

void Handles(Canvas2D& cv, Color color, float y, float x, float radius) {
    cv.Glow(Shape::Arc({kMidX - x, y}, radius, 90.0f, 270.0f), 7.0f, color, 12.0f);
    cv.Glow(Shape::Arc({kMidX + x, y}, radius, -90.0f, 90.0f), 7.0f, color, 12.0f);
}

void DrawTrophy(Canvas2D& cv, int cup, Color color) {
    switch (cup) {
        case 0:  // the classic two-handled cup
            Handles(cv, color, 78.0f, 62.0f, 26.0f);
            Foot(cv, color, 142.0f, 12.0f);
            Part(cv, Shape::Polygon(Bowl(40.0f, 66.0f, 146.0f, 14.0f)), color);
            break;
        case 1: {  // a slim vase crowned by a flame
            Foot(cv, color, 160.0f, 10.0f);
            Part(cv, Shape::Polygon(Bowl(70.0f, 40.0f, 164.0f, 12.0f)), color);
            Part(cv,
                 Shape::Polygon({{kMidX, 14.0f},
                                 {kMidX + 20.0f, 46.0f},
                                 {kMidX, 62.0f},
                                 {kMidX - 20.0f, 46.0f}}),
                 color, 6.0f);
            break;
        }
        case 2:  // a wide bowl under a star
            Foot(cv, color, 150.0f, 12.0f);
            Part(cv, Shape::Polygon(Bowl(92.0f, 74.0f, 154.0f, 16.0f)), color);
            Part(cv, Shape::Polygon(Shape::StarPoints({kMidX, 52.0f}, 38.0f, 16.0f, 5)), color,
                 6.0f);
            break;
        case 3:  // big ears reaching above the rim
            Handles(cv, color, 70.0f, 52.0f, 40.0f);
            Foot(cv, color, 150.0f, 12.0f);
            Part(cv, Shape::Polygon(Bowl(30.0f, 52.0f, 154.0f, 14.0f)), color);
            break;
        default: {  // a globe held up by a twisting stem
            Foot(cv, color, 120.0f, 22.0f);
            const Vector2 centre{kMidX, 76.0f};
            NeonDraw::GlassDisc(cv, centre, 56.0f, color);
            NeonDraw::Ring(cv, centre, 56.0f, 7.0f, color, 14.0f);
            const Color lines{0.4f, 1.0f, 1.0f, 1.0f};
            cv.Glow(Shape::Segment({centre.x - 54.0f, centre.y}, {centre.x + 54.0f, centre.y}),
                    3.0f, lines, 6.0f, 0.8f);
            cv.Glow(Shape::Polyline({{centre.x, centre.y - 56.0f},
                                     {centre.x - 26.0f, centre.y},
                                     {centre.x, centre.y + 56.0f}},
                                    false),
                    3.0f, lines, 6.0f, 0.8f);
            cv.Glow(Shape::Polyline({{centre.x, centre.y - 56.0f},
                                     {centre.x + 26.0f, centre.y},
                                     {centre.x, centre.y + 56.0f}},
                                    false),
                    3.0f, lines, 6.0f, 0.8f);
            break;
        }
    }
    // A glint on every trophy, so the pulse has a hot spot to brighten.
    cv.Halo(Shape::Circle({kMidX - 22.0f, 60.0f}, 6.0f), Color::white(), 14.0f, 0.7f);
}

std::shared_ptr<engine::Texture> LineTexture(const std::string& name, float width, float reach,
                                             float strength, float whiteHot, Color color) {
    // Across the line: 8 pixels along it (stretched to any length), the profile in 48.
    Canvas2D cv(8, 48);
    cv.Glow(Shape::Segment({-8.0f, 24.0f}, {16.0f, 24.0f}), width, color, reach, strength,
            whiteHot);
    return cv.ToTexture(name);
}

}  // namespace

Color CupArt::TrophyColor(int cup) {
    const Color colors[kCups] = {{1.0f, 0.78f, 0.22f, 1.0f},
                                 {0.3f, 1.0f, 0.72f, 1.0f},
                                 {1.0f, 0.42f, 0.32f, 1.0f},
                                 {0.62f, 0.8f, 1.0f, 1.0f},
                                 {1.0f, 0.9f, 0.38f, 1.0f}};
    return colors[((cup % kCups) + kCups) % kCups];
}

std::shared_ptr<engine::Sprite> CupArt::Trophy(int cup) {
    cup = ((cup % kCups) + kCups) % kCups;
    Canvas2D cv(kTrophySize, kTrophySize);
    DrawTrophy(cv, cup, TrophyColor(cup));
    const std::string name = "cup-trophy-" + std::to_string(cup);
    return engine::Sprite::Create(cv.ToTexture(name), 100.0f, name);
}

std::shared_ptr<engine::Sprite> CupArt::EmptyFlagFrame() {
    // 3 : 2, the proportion of most flags.
    Canvas2D cv(180, 124);
    const Shape frame = Shape::RoundedBox({90.0f, 62.0f}, {78.0f, 50.0f}, 10.0f);
    cv.Fill(frame, Paint(Color{0.05f, 0.05f, 0.1f, 0.75f}));
    cv.Glow(frame, 3.0f, Color::white(), 8.0f, 0.6f, 0.3f);
    // A question of who comes: a faint dot in the middle.
    cv.Halo(Shape::Circle({90.0f, 62.0f}, 5.0f), Color::white(), 8.0f, 0.5f);
    return engine::Sprite::Create(cv.ToTexture("cup-empty-flag"), 100.0f, "cup-empty-flag");
}

std::shared_ptr<engine::Texture> CupArt::LineUnlit() {
    return LineTexture("cup-line", 3.0f, 4.0f, 0.5f, 0.0f, {0.55f, 0.55f, 0.7f, 0.6f});
}

std::shared_ptr<engine::Texture> CupArt::LineWithGlow() {
    return LineTexture("cup-line-glow", 6.0f, 16.0f, 1.0f, 0.6f, Color::white());
}

}  // namespace game
