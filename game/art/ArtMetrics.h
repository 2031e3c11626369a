#pragma once

namespace game {

// Pixel sizes and densities of the generated images, shared with the code that places them
// (arena, paddles, puck). World size = pixels / pixels per unit.
struct ArtMetrics {
    // Paddles: the texture width is the paddle's diameter; the solid rim sits at
    // kPaddleRimFraction of the half width, the rest is halo.
    static constexpr int kPaddleSkins = 10;
    static constexpr int kPaddlePixels = 256;
    static constexpr float kPaddlePixelsPerUnit = 256.0f / 1.2f;  // 1.2 units across
    static constexpr float kPaddleRimFraction = 0.86f;

    static constexpr int kPuckSkins = 15;
    static constexpr int kPuckPixels = 160;
    static constexpr float kPuckPixelsPerUnit = 200.0f;  // 0.8 units across
    static constexpr float kPuckRimFraction = 0.86f;

    // The bar: a white neon tube filling its image (0.2 x 1.2 units), the same numbers as the
    // "barSprite" of data/maps/layouts.json that every table outline is computed from. Its
    // coloured glow child is larger by kBarGlowMargin pixels on every side, same density, centred.
    static constexpr int kBarWidth = 20;
    static constexpr int kBarHeight = 120;
    static constexpr float kBarPixelsPerUnit = 100.0f;
    static constexpr int kBarGlowMargin = 18;
    static constexpr int kBarGlowWidth = kBarWidth + 2 * kBarGlowMargin;
    static constexpr int kBarGlowHeight = kBarHeight + 2 * kBarGlowMargin;

    // Table masks and backgrounds share one density, so the fitting scale of the paddles and
    // the puck (background density / mask density) stays 1. The backdrop, half the size of a
    // 1080 x 2340 screen, then covers 15 x 32.5 units: a 9 x 16 table on phones and tablets.
    static constexpr float kTablePixelsPerUnit = 36.0f;
    static constexpr int kEnvironments = 6;
    static constexpr int kBackgroundWidth = 540;
    static constexpr int kBackgroundHeight = 1170;

    // The table-surface overlay (centre line, circle, goal creases), drawn for the nominal
    // table: 10 x 18 units, goal lines at +-kFieldGoalLineY.
    static constexpr float kFieldPixelsPerUnit = 64.0f;
    static constexpr int kFieldWidth = 640;
    static constexpr int kFieldHeight = 1152;
    static constexpr float kFieldGoalLineY = 8.0f;

    static constexpr int kPowerUpKinds = 17;
    static constexpr int kPowerUpPixels = 256;
    static constexpr float kPowerUpPixelsPerUnit = 256.0f;  // 1 unit across

    static constexpr float kEffectPixelsPerUnit = 128.0f;
    static constexpr int kSparkWidth = 128;
    static constexpr int kSparkHeight = 32;
    static constexpr int kRipplePixels = 128;
    static constexpr int kGoalBurstPixels = 256;
    static constexpr int kStarPixels = 64;
    static constexpr int kConfettiWidth = 32;
    static constexpr int kConfettiHeight = 16;

    static constexpr int kPuckHitClips = 29;
};

}  // namespace game
