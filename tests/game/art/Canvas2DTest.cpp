#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/art/Canvas2D.h"
#include "tests/game/art/PixelStats.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

float Alpha(const Canvas2D& c, int x, int y) {
    return c.at(x, y)[3];
}

TEST(Canvas2D, PolygonsFillByTheEvenOddRuleWithBothRasterisers) {
    const std::vector<std::vector<Vector2>> frame = {{{8, 8}, {56, 8}, {56, 56}, {8, 56}},
                                                     {{20, 20}, {44, 20}, {44, 44}, {20, 44}}};
    Canvas2D byDistance(64, 64), byScanline(64, 64);
    byDistance.Fill(Shape::Polygons(frame), Color::white());
    byScanline.FillPolygon(frame, Color::white());
    for (const Canvas2D* c : {&byDistance, &byScanline}) {
        EXPECT_FLOAT_EQ(Alpha(*c, 32, 32), 0.0f);  // the hole
        EXPECT_FLOAT_EQ(Alpha(*c, 12, 32), 1.0f);  // the frame
        EXPECT_FLOAT_EQ(Alpha(*c, 2, 2), 0.0f);    // outside
    }
    // The two agree everywhere, edges included (a slanted edge gets partial coverage).
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            ASSERT_NEAR(Alpha(byDistance, x, y), Alpha(byScanline, x, y), 0.11f) << x << "," << y;
    }
    Canvas2D slanted(32, 32);
    slanted.FillPolygon({{{0, 0}, {32, 0}, {0, 32}}}, Color::white());
    EXPECT_NEAR(Alpha(slanted, 15, 16), 0.5f, 0.15f);  // the diagonal halves this pixel
}

TEST(Canvas2D, ArcsCoverOnlyTheirAngles) {
    Canvas2D c(64, 64);
    // 0 degrees points right, 90 up: this quarter is the upper right.
    c.Stroke(Shape::Arc({32, 32}, 20, 0, 90), 3, Color::white());
    EXPECT_GT(Alpha(c, 32 + 14, 32 - 14), 0.9f);
    EXPECT_FLOAT_EQ(Alpha(c, 32 - 14, 32 + 14), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(c, 32 - 14, 32 - 14), 0.0f);
}

TEST(Canvas2D, GlowHasAWhiteHotCoreAndAHaloThatFadesOutWithinItsReach) {
    Canvas2D c(100, 40);
    c.Glow(Shape::Segment({10, 20}, {90, 20}), 6, Color{1, 0, 0.2f, 1}, 12);
    const auto tex = c.ToTexture("glow");
    const Color core = tex->GetPixel(50, 20);
    EXPECT_EQ(core.a, 1.0f);
    EXPECT_GT(core.g, 0.4f);  // the hot middle of a red tube whitens
    // Along the normal the light only falls off, and is gone past width/2 + reach.
    float previous = 2.0f;
    for (int y = 23; y < 36; ++y) {
        const float a = tex->GetPixel(50, y).a;
        EXPECT_LE(a, previous) << y;
        previous = a;
    }
    EXPECT_EQ(tex->GetPixel(50, 20 + 3 + 13).a, 0.0f);
    EXPECT_GT(tex->GetPixel(50, 20 + 3 + 4).a, 0.05f);
    // The halo keeps the tube's colour.
    const Color halo = tex->GetPixel(50, 28);
    EXPECT_GT(halo.r, 0.9f);
    EXPECT_LT(halo.g, 0.2f);
}

TEST(Canvas2D, TexturesAreStraightAlphaAndOverexposedLightTurnsWhite) {
    Canvas2D c(4, 1);
    c.Fill(Shape::RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0), Color{1, 0, 0, 0.5f});
    c.at(1, 0)[0] = 3.0f, c.at(1, 0)[1] = 0.2f, c.at(1, 0)[2] = 0.2f,
            c.at(1, 0)[3] = 1.0f;                // far too bright red
    c.at(2, 0)[0] = 0.3f, c.at(2, 0)[3] = 0.0f;  // pure added light on a clear pixel
    const auto tex = c.ToTexture("t");
    const auto& px = tex->pixels();
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_NEAR(px[3], 128, 1);
    EXPECT_EQ(px[4], 255);
    EXPECT_GT(px[5], 120);  // bled towards white
    EXPECT_EQ(px[8], 255);  // light on clear shows as its colour at the light's strength
    EXPECT_NEAR(px[11], 77, 1);
    EXPECT_EQ(px[15], 0);
}

TEST(Canvas2D, BlurSpreadsLightWithoutLosingIt) {
    Canvas2D c(64, 64);
    c.Fill(Shape::Circle({32, 32}, 6), Color::white());
    auto total = [&] {
        double sum = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) sum += Alpha(c, x, y);
        return sum;
    };
    const double before = total();
    c.Blur(9);
    EXPECT_NEAR(total(), before, before * 0.01);
    EXPECT_LT(Alpha(c, 32, 32), 0.99f);
    EXPECT_GT(Alpha(c, 32, 41), 0.01f);
}

TEST(Canvas2D, WrappedStarsContinueAcrossTheTopAndBottomEdges) {
    // Seen from the last row, the first row should look like just another neighbour.
    auto seamVersusInside = [](bool wrap) {
        Canvas2D c(96, 48);
        c.Stars(60, 4, 1.5f, 3.0f, Color::white(), wrap);
        const auto tex = c.ToTexture("stars");
        double inside = 0;
        for (int y = 0; y + 1 < tex->height(); ++y)
            inside += PixelStats::RowDifference(*tex, y, y + 1);
        inside /= tex->height() - 1;
        return PixelStats::RowDifference(*tex, tex->height() - 1, 0) / inside;
    };
    EXPECT_LT(seamVersusInside(true), 1.6);
    EXPECT_GT(seamVersusInside(false), 2.5);  // the seam a plain scatter leaves behind
}

}  // namespace
}  // namespace game
