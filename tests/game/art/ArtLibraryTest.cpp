#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/art/ArtLibrary.h"
#include "game/art/ArtMetrics.h"
#include "tests/game/art/PixelStats.h"

namespace game {
namespace {

using engine::Resources;
using engine::Sprite;

struct Family {
    const char* prefix;  // the path without its number
    int count;
    int width;
    int height;
    float pixelsPerUnit;
};

const Family kFamilies[] = {
    {"Paddles/player-", ArtMetrics::kPaddleSkins, 256, 256, ArtMetrics::kPaddlePixelsPerUnit},
    {"Paddles/ai-", ArtMetrics::kPaddleSkins, 256, 256, ArtMetrics::kPaddlePixelsPerUnit},
    {"Pucks/puck-", ArtMetrics::kPuckSkins, 160, 160, ArtMetrics::kPuckPixelsPerUnit},
    {"Background/bg-", ArtMetrics::kEnvironments, 540, 1170, ArtMetrics::kTablePixelsPerUnit},
    {"Background/fg-", ArtMetrics::kEnvironments, 640, 1152, ArtMetrics::kFieldPixelsPerUnit},
    {"BGAnimTopLayer/topLayer-", ArtMetrics::kEnvironments, 540, 1170,
     ArtMetrics::kTablePixelsPerUnit},
    {"Powerups/powerup-", ArtMetrics::kPowerUpKinds, 256, 256, ArtMetrics::kPowerUpPixelsPerUnit},
};

struct Single {
    const char* path;
    int width;
    int height;
    float pixelsPerUnit;
};

const Single kSingles[] = {
    {"Bars/bar", 20, 120, 100},           {"Bars/glow", 56, 156, 100},
    {"Bars/glowMore", 56, 156, 100},      {"Effects/spark", 128, 32, 128},
    {"Effects/rippleRed", 128, 128, 128}, {"Effects/rippleBlue", 128, 128, 128},
    {"Effects/goalBurst", 256, 256, 128}, {"Effects/star", 64, 64, 128},
    {"Effects/confetti", 32, 16, 128},
};

class ArtLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Resources::Clear();
        ArtLibrary::RegisterAll();
    }
    static void TearDownTestSuite() { Resources::Clear(); }

    static std::shared_ptr<Sprite> Load(const std::string& path) {
        return Resources::Load<Sprite>(path);
    }
    static std::string Path(const Family& f, int n) { return f.prefix + std::to_string(n); }
};

TEST_F(ArtLibraryTest, EveryPathLoadsASpriteOfItsDocumentedSizeAndDensity) {
    for (const Family& f : kFamilies) {
        for (int n = 0; n < f.count; ++n) {
            const std::string path = Path(f, n);
            SCOPED_TRACE(path);
            ASSERT_TRUE(Resources::Has(path));
            const auto sprite = Load(path);
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(sprite->texture(), nullptr);
            EXPECT_EQ(sprite->texture()->width(), f.width);
            EXPECT_EQ(sprite->texture()->height(), f.height);
            EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), f.pixelsPerUnit);
            EXPECT_EQ(sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
        }
        // One past the family is not registered.
        EXPECT_FALSE(Resources::Has(Path(f, f.count)));
    }
    for (const Single& s : kSingles) {
        SCOPED_TRACE(s.path);
        const auto sprite = Load(s.path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture()->width(), s.width);
        EXPECT_EQ(sprite->texture()->height(), s.height);
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), s.pixelsPerUnit);
    }
}

TEST_F(ArtLibraryTest, WorldSizesMatchTheTableScale) {
    EXPECT_NEAR(Load("Paddles/player-0")->worldSize().x, 1.2f, 1e-4f);
    EXPECT_NEAR(Load("Pucks/puck-0")->worldSize().x, 0.8f, 1e-4f);
    // The backdrop drawn at the table's density covers a phone and a 4:3 tablet around a
    // 9 x 16 table (the fitted view is 9.5 x 20.6 and 13.5 x 18 units).
    const engine::Vector2 bg = Load("Background/bg-0")->worldSize();
    EXPECT_GE(bg.x, 13.5f);
    EXPECT_GE(bg.y, 22.75f);
}

TEST_F(ArtLibraryTest, PaddleCentresAreBrightSaturatedAndInTheirSidesColours) {
    for (int n = 0; n < ArtMetrics::kPaddleSkins; ++n) {
        for (bool ai : {false, true}) {
            const std::string path =
                std::string(ai ? "Paddles/ai-" : "Paddles/player-") + std::to_string(n);
            SCOPED_TRACE(path);
            const auto& tex = *Load(path)->texture();
            const PixelStats centre = PixelStats::Disc(tex, 0.5f, 0.5f, 0.1f);
            EXPECT_GT(centre.alpha, 0.95f);
            EXPECT_GT(centre.value, 0.75f);
            EXPECT_GT(centre.saturation, 0.35f);
            if (ai) {
                EXPECT_GT(centre.b, centre.r);
            } else {
                EXPECT_GT(centre.r, centre.b);
            }
            // The corners are beyond the round paddle and stay empty.
            EXPECT_EQ(tex.pixels()[3], 0);
        }
    }
}

TEST_F(ArtLibraryTest, SkinsOfAFamilyDifferFromEachOther) {
    const Family distinct[] = {kFamilies[0], kFamilies[1], kFamilies[2], kFamilies[3],
                               kFamilies[6]};
    for (const Family& f : distinct) {
        std::vector<std::vector<float>> thumbs;
        for (int n = 0; n < f.count; ++n)
            thumbs.push_back(PixelStats::Thumbnail(*Load(Path(f, n))->texture(), 24));
        for (int a = 0; a < f.count; ++a) {
            for (int b = a + 1; b < f.count; ++b) {
                SCOPED_TRACE(Path(f, a) + " vs " + Path(f, b));
                EXPECT_GT(PixelStats::ThumbnailDifference(thumbs[static_cast<size_t>(a)],
                                                          thumbs[static_cast<size_t>(b)]),
                          0.01f);
            }
        }
    }
}

TEST_F(ArtLibraryTest, BackdropsAreOpaqueAndDarkOverlaysMostlyClear) {
    for (int e = 0; e < ArtMetrics::kEnvironments; ++e) {
        SCOPED_TRACE(e);
        const PixelStats bg =
            PixelStats::Whole(*Load("Background/bg-" + std::to_string(e))->texture());
        EXPECT_FLOAT_EQ(bg.alpha, 1.0f);
        EXPECT_LT(bg.luminance, 0.18f);
        EXPECT_GT(bg.luminance, 0.01f);
        const PixelStats fg =
            PixelStats::Whole(*Load("Background/fg-" + std::to_string(e))->texture());
        EXPECT_LT(fg.alpha, 0.35f);
        EXPECT_GT(fg.alpha, 0.01f);
        const PixelStats top =
            PixelStats::Whole(*Load("BGAnimTopLayer/topLayer-" + std::to_string(e))->texture());
        EXPECT_LT(top.alpha, 0.25f);
        EXPECT_GT(top.alpha, 0.001f);
    }
}

TEST_F(ArtLibraryTest, BarsAndGlowsAreWhiteSoTheyCanBeTinted) {
    for (const char* path :
         {"Bars/bar", "Bars/glow", "Bars/glowMore", "Effects/spark", "Effects/confetti"}) {
        SCOPED_TRACE(path);
        const auto& px = Load(path)->texture()->pixels();
        for (size_t i = 0; i < px.size(); i += 4) {
            if (px[i + 3] == 0) continue;
            ASSERT_EQ(px[i], px[i + 1]);
            ASSERT_EQ(px[i], px[i + 2]);
        }
    }
    // The bar fills its image across the middle; the glow is softer than the bright one.
    const auto& bar = *Load("Bars/bar")->texture();
    EXPECT_EQ(bar.GetPixel(bar.width() / 2, bar.height() / 2).a, 1.0f);
    const float glow = PixelStats::Whole(*Load("Bars/glow")->texture()).alpha;
    const float more = PixelStats::Whole(*Load("Bars/glowMore")->texture()).alpha;
    EXPECT_GT(more, glow * 1.2f);
}

TEST_F(ArtLibraryTest, RipplesCarryTheirSidesColours) {
    const PixelStats red = PixelStats::Whole(*Load("Effects/rippleRed")->texture());
    const PixelStats blue = PixelStats::Whole(*Load("Effects/rippleBlue")->texture());
    EXPECT_GT(red.r, red.b);
    EXPECT_GT(blue.b, blue.r);
}

}  // namespace
}  // namespace game
