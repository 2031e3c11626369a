/*
 * Paints six white icons from simple shapes and files them as glyph pictures. Each picture method
 * starts an empty canvas, lays down its shapes in order and turns the result into a texture; the
 * switched-off versions finish with Slash. Nothing is kept between calls, so each call draws
 * afresh.
 */
#include "game/art/IconArt.h"

#include "engine/text/IconGlyphs.h"
#include "game/art/Canvas2D.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

// The coordinates below are written out for a 128-pixel canvas with its middle at 64; changing the
// size alone would not scale the shapes.
constexpr int kSize = 128;
constexpr float kLine = 9.0f;

// A phone standing upright in the middle, its screen and home button.
void Phone(Canvas2D& cv) {
    const Color white = Color::white();
    cv.Stroke(Shape::RoundedBox({64, 64}, {22, 40}, 9), kLine, white);
    cv.Fill(Shape::RoundedBox({64, 96}, {7, 2.5f}, 2.5f), white);
}

// side is -1 or 1 and mirrors the lines about x = 64: 1 puts them at 100 and 115, -1 at 28 and 13.
// The outer line is shorter, 28 against 44.
void Waves(Canvas2D& cv, float side) {
    const Color white = Color::white();
    const float x = 64 + side * 36;
    cv.Stroke(Shape::Segment({x, 42}, {x, 86}), kLine * 0.8f, white);
    cv.Stroke(Shape::Segment({x + side * 15, 50}, {x + side * 15, 78}), kLine * 0.8f, white);
}

// The slash of a switched-off icon, cut out of the picture first so it reads at any size.
void Slash(Canvas2D& cv) {
    cv.Stroke(Shape::Segment({22, 18}, {106, 110}), kLine * 2.2f, Color::white(),
              Canvas2D::Blend::Erase);
    cv.Stroke(Shape::Segment({22, 18}, {106, 110}), kLine, Color::white());
}

}  // namespace

std::shared_ptr<engine::Texture> IconArt::Sound(bool on) {
    Canvas2D cv(kSize, kSize);
    const Color white = Color::white();
    cv.Fill(Shape::Polygon({{18, 50}, {38, 50}, {62, 28}, {62, 100}, {38, 78}, {18, 78}}), white);
    if (on) {
        cv.Stroke(Shape::Arc({62, 64}, 22, -50, 50), kLine * 0.8f, white);
        cv.Stroke(Shape::Arc({62, 64}, 40, -50, 50), kLine * 0.8f, white);
    } else {
        Slash(cv);
    }
    return cv.ToTexture(on ? "icon-sound-on" : "icon-sound-off");
}

std::shared_ptr<engine::Texture> IconArt::Music(bool on) {
    Canvas2D cv(kSize, kSize);
    const Color white = Color::white();
    // Two beamed quavers.
    cv.Fill(Shape::Circle({42, 92}, 13), white);
    cv.Fill(Shape::Circle({88, 82}, 13), white);
    // Each stem stands 11 to the right of its note head's centre, inside the radius of 13, and its
    // top ends within the slanted beam, so the parts join without gaps.
    cv.Stroke(Shape::Segment({53, 92}, {53, 32}), kLine, white);
    cv.Stroke(Shape::Segment({99, 82}, {99, 22}), kLine, white);
    cv.Fill(Shape::Polygon({{49, 28}, {103, 16}, {103, 34}, {49, 46}}), white);
    if (!on) Slash(cv);
    return cv.ToTexture(on ? "icon-music-on" : "icon-music-off");
}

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
    Slash(cv);
    return cv.ToTexture("icon-vibration-off");
}

// Draws all six pictures straight away, on every call.
void IconArt::RegisterGlyphs() {
    engine::IconGlyphs::Register(kVibrationOn, VibrationOn());
    engine::IconGlyphs::Register(kVibrationOff, VibrationOff());
    engine::IconGlyphs::Register(kSoundOn, Sound(true));
    engine::IconGlyphs::Register(kSoundOff, Sound(false));
    engine::IconGlyphs::Register(kMusicOn, Music(true));
    engine::IconGlyphs::Register(kMusicOff, Music(false));
}

}  // namespace game
