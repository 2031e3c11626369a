#pragma once

#include "engine/core/Color.h"

namespace game {

// The game's neon colours: the player's warm family, the opponent's cool family, and helpers.
class NeonPalette {
public:
    // Hue in degrees, saturation and value 0..1.
    static engine::Color Hsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);
    static engine::Color WithAlpha(engine::Color c, float alpha);
    static engine::Color Mix(engine::Color a, engine::Color b, float t);

    // Main and accent colour of paddle skin n: reds for the player, blues for the opponent.
    static engine::Color PlayerMain(int skin);
    static engine::Color PlayerAccent(int skin);
    static engine::Color OpponentMain(int skin);
    static engine::Color OpponentAccent(int skin);
};

}  // namespace game
