#include "game/art/IconArt.h"

#include "engine/text/IconGlyphs.h"
#include "game/art/Canvas2D.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kSize = 128;
constexpr float kLine = 9.0f;

// A phone standing upright in the middle, its screen and home button.
void Phone(Canvas2D& cv) {
    const Color white = Color::white();
    cv.Stroke(Shape::RoundedBox({64, 64}, {22, 40}, 9), kLine, white);
    cv.Fill(Shape::RoundedBox({64, 96}, {7, 2.5f}, 2.5f), white);
}

void Waves(Canvas2D& cv, float side) {
    const Color white = Color::white();
    const float x = 64 + side * 36;
    cv.Stroke(Shape::Segment({x, 42}, {x, 86}), kLine * 0.8f, white);
    cv.Stroke(Shape::Segment({x + side * 15, 50}, {x + side * 15, 78}), kLine * 0.8f, white);
}

}  // namespace

std::shared_ptr<engine::Texture> IconArt::VibrationOn() {
    Canvas2D cv(kSize, kSize);
    Phone(cv);
    Waves(cv, -1.0f);
    Waves(cv, 1.0f);
    return cv.ToTexture("icon-vibration-on");
}

std::shared_ptr<engine::Texture> IconArt::VibrationOff() {
    Canvas2D cv(kSize, kSize);
    Phone(cv);
    // A slash across, cut out of the phone first so it reads at any size.
    cv.Stroke(Shape::Segment({22, 18}, {106, 110}), kLine * 2.2f, Color::white(),
              Canvas2D::Blend::Erase);
    cv.Stroke(Shape::Segment({22, 18}, {106, 110}), kLine, Color::white());
    return cv.ToTexture("icon-vibration-off");
}

void IconArt::RegisterGlyphs() {
    engine::IconGlyphs::Register(kVibrationOn, VibrationOn());
    engine::IconGlyphs::Register(kVibrationOff, VibrationOff());
}

}  // namespace game
