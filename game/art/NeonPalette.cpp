/*
 * Turns a skin number into a colour: the number is wrapped to one of ten table rows, and the row's
 * hue and saturation go through Hsv at full value. Main and accent sit in separate tables with
 * matching rows, so a pair belongs together only when both are asked for with the same skin.
 * Nothing is stored between calls.
 */
#include "game/art/NeonPalette.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

struct HueSat {
    float hue, sat;
};

// Main and accent hues per skin; the families stay recognisable while each skin differs.
constexpr HueSat kPlayerMain[10] = {{352, 0.9f}, {330, 0.85f}, {18, 0.95f}, {305, 0.85f},
                                    {0, 0.75f},  {345, 0.95f}, {36, 0.95f}, {338, 0.7f},
                                    {8, 0.9f},   {320, 0.95f}};
constexpr HueSat kPlayerAccent[10] = {{25, 0.8f}, {350, 0.45f}, {48, 0.9f}, {350, 0.8f},
                                      {45, 0.8f}, {280, 0.8f},  {10, 0.9f}, {0, 0.25f},
                                      {55, 0.9f}, {20, 0.7f}};
constexpr HueSat kOpponentMain[10] = {{212, 0.9f}, {188, 0.9f},  {170, 0.85f}, {265, 0.8f},
                                      {195, 0.5f}, {232, 0.85f}, {160, 0.9f},  {200, 0.95f},
                                      {250, 0.9f}, {220, 0.8f}};
constexpr HueSat kOpponentAccent[10] = {{185, 0.7f}, {215, 0.5f}, {195, 0.8f}, {300, 0.7f},
                                        {210, 0.2f}, {270, 0.7f}, {120, 0.8f}, {170, 0.6f},
                                        {190, 0.8f}, {95, 0.8f}};

// The remainder keeps the sign of `skin`, so 10 is added and the remainder taken again: -3 gives 7
// and 13 gives 3. This keeps every table index in 0..9.
int Wrap(int skin) {
    return ((skin % 10) + 10) % 10;
}

}  // namespace

engine::Color NeonPalette::Hsv(float hueDegrees, float saturation, float value, float alpha) {
    // fmod keeps the sign too, so a hue of -30 is still negative here and becomes 330 on the next
    // line.
    float h = std::fmod(hueDegrees, 360.0f);
    if (h < 0) h += 360.0f;
    // c is the strongest channel's share, x the middle one's and m the grey floor added to all
    // three. Hue 18, saturation 0.95, value 1 gives c = 0.95, x = 0.285, m = 0.05, so (1, 0.335,
    // 0.05).
    const float c = value * saturation;
    const float x = c * (1.0f - std::abs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    // Each 60 degree sector sets two channels; the third stays 0 and ends up at m.
    if (h < 60) {
        r = c, g = x;
    } else if (h < 120) {
        r = x, g = c;
    } else if (h < 180) {
        g = c, b = x;
    } else if (h < 240) {
        g = x, b = c;
    } else if (h < 300) {
        r = x, b = c;
    } else {
        // A tiny negative hue can round to exactly 360 above. It lands here with x = 0 and gives
        // the same red as hue 0.
        r = c, b = x;
    }
    return {r + m, g + m, b + m, alpha};
}

engine::Color NeonPalette::WithAlpha(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

engine::Color NeonPalette::Mix(engine::Color a, engine::Color b, float t) {
    return engine::Color::Lerp(a, b, t);
}

engine::Color NeonPalette::PlayerMain(int skin) {
    const HueSat hs = kPlayerMain[Wrap(skin)];
    return Hsv(hs.hue, hs.sat, 1.0f);
}

engine::Color NeonPalette::PlayerAccent(int skin) {
    const HueSat hs = kPlayerAccent[Wrap(skin)];
    return Hsv(hs.hue, hs.sat, 1.0f);
}

engine::Color NeonPalette::OpponentMain(int skin) {
    const HueSat hs = kOpponentMain[Wrap(skin)];
    return Hsv(hs.hue, hs.sat, 1.0f);
}

engine::Color NeonPalette::OpponentAccent(int skin) {
    const HueSat hs = kOpponentAccent[Wrap(skin)];
    return Hsv(hs.hue, hs.sat, 1.0f);
}

}  // namespace game
