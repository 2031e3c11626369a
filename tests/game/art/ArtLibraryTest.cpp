/*
 * Checks the pictures registered by ArtLibrary against the shipped match data and against visual
 * rules such as brightness, transparency and tint. The fixture registers the library once for the
 * whole suite, and the tests load sprites by path from the shared Resources registry. Where a size
 * or a count comes from the game data, LoadShippedData reads the tuning and the table layouts, so
 * data that changes without matching art fails here. Other tests measure pixels through PixelStats
 * or read the texture bytes directly. A test must leave the registrations in place, because those
 * after it rely on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapDataLibrary.h"
#include "game/art/ArtLibrary.h"
#include "game/art/ArtMetrics.h"
#include "game/scenes/MatchTuning.h"
#include "game/state/GameValues.h"
#include "tests/engine/core/LoggedLines.h"
#include "tests/game/art/PixelStats.h"

namespace game {
namespace {

using engine::Resources;
using engine::Sprite;

// The shipped data the pictures must agree with: the match's collider sizes and its colours per
// environment, and the bar image every table outline is computed from.
struct ShippedData {
    MatchTuning tuning;
    MapDataLibrary layouts;
};

// Both Load calls have to run between the two SetDataDirectory calls, because the directory is
// global state. The log capture starts first so that errors logged while loading are counted. The
// checks are non-fatal: the data is returned even when one fails, and the calling test goes on
// with it.
ShippedData LoadShippedData() {
    engine::LogCapture log;
    engine::Resources::SetDataDirectory(std::string(NEONHOCKEY_BINARY_DIR) + "/data");
    ShippedData data{MatchTuning::Load(), MapDataLibrary::Load()};
    engine::Resources::SetDataDirectory({});
    EXPECT_EQ(engine::Logged(log, engine::LogLevel::Error), 0) << "the shipped data, not defaults";
    EXPECT_FALSE(data.layouts.usingFallback());
    return data;
}

// Numbers run from 0 to count - 1, so count itself is the first number that should have no
// picture.
struct Family {
    const char* prefix;  // the path without its number
    int count;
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
    // The order matters: SkinsOfAFamilyDifferFromEachOther picks entries by index, so a family
    // inserted before the end shifts what it compares. Each call reads the shipped data again to
    // learn the number of environments.
    static std::vector<Family> Families() {
        const int environments = static_cast<int>(LoadShippedData().tuning.barColors.size());
        // Turns the last enumerator into a count: with kinds numbered from 0, a highest value of
        // 16 gives 17 signs. A kind added after DestroyOpponentWithFire has to take its place
        // here, or its sign goes unchecked.
        const int powerUpKinds =
            static_cast<int>(GameValues::PowerUps::DestroyOpponentWithFire) + 1;
        return {{"Paddles/player-", ArtMetrics::kPaddleSkins},
                {"Paddles/ai-", ArtMetrics::kPaddleSkins},
                {"Pucks/puck-", ArtMetrics::kPuckSkins},
                {"Background/bg-", environments},
                {"Background/fg-", environments},
                {"BGAnimTopLayer/topLayer-", environments},
                {"Powerups/powerup-", powerUpKinds}};
    }
};

// Scenes load pictures by path and place them by their centre: every number of a family (an
// environment for each colour entry of the match data, a sign for each power-up kind) has one.
TEST_F(ArtLibraryTest, EveryPathTheGameLoadsHasACentredPicture) {
    for (const Family& f : Families()) {
        for (int n = 0; n < f.count; ++n) {
            const std::string path = Path(f, n);
            SCOPED_TRACE(path);
            const auto sprite = Load(path);
            // These two checks are fatal because the code after them dereferences both pointers.
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(sprite->texture(), nullptr);
            EXPECT_EQ(sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
        }
        // Catches art that has outgrown the data, which the loop above can't notice.
        EXPECT_FALSE(Resources::Has(Path(f, f.count))) << "one past the family";
    }
    for (const char* path :
         {"Bars/bar", "Bars/glow", "Bars/glowMore", "Effects/spark", "Effects/rippleRed",
          "Effects/rippleBlue", "Effects/goalBurst", "Effects/star", "Effects/confetti"}) {
        SCOPED_TRACE(path);
        const auto sprite = Load(path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
    }
}

// Each picture is drawn at the size the game gives the thing it shows.
TEST_F(ArtLibraryTest, PicturesAreTheSizeOfWhatTheyShow) {
    const ShippedData data = LoadShippedData();
    for (int n = 0; n < ArtMetrics::kPaddleSkins; ++n) {
        for (const char* side : {"Paddles/player-", "Paddles/ai-"}) {
            SCOPED_TRACE(side + std::to_string(n));
            const engine::Vector2 size = Load(side + std::to_string(n))->worldSize();
            // The collider is a circle given by its radius, so the picture's side is the diameter:
            // a radius of 0.6 asks for 1.2 units.
            EXPECT_NEAR(size.x, 2.0f * data.tuning.paddle.radius, 1e-4f) << "its collider";
            EXPECT_NEAR(size.y, size.x, 1e-4f);
        }
    }
    for (int n = 0; n < ArtMetrics::kPuckSkins; ++n) {
        SCOPED_TRACE(n);
        const engine::Vector2 size = Load("Pucks/puck-" + std::to_string(n))->worldSize();
        EXPECT_NEAR(size.x, 2.0f * data.tuning.puck.radius, 1e-4f) << "its collider";
        EXPECT_NEAR(size.y, size.x, 1e-4f);
    }

    // The bar is the image the outlines are computed from; its glows, at its density, frame it
    // by one margin on every side.
    const auto bar = Load("Bars/bar");
    const BarSpriteMetrics& outlineBar = data.layouts.barSprite();
    EXPECT_EQ(static_cast<float>(bar->texture()->width()), outlineBar.width);
    EXPECT_EQ(static_cast<float>(bar->texture()->height()), outlineBar.height);
    EXPECT_EQ(bar->pixelsPerUnit(), outlineBar.pixelsPerUnit);
    for (const char* path : {"Bars/glow", "Bars/glowMore"}) {
        SCOPED_TRACE(path);
        const auto glow = Load(path);
        EXPECT_EQ(glow->pixelsPerUnit(), bar->pixelsPerUnit());
        // Each difference is the sum of the margins on two opposite sides. With the bar centred in
        // the glow, equal differences mean the same border across the bar as along it.
        const int marginX = glow->texture()->width() - bar->texture()->width();
        const int marginY = glow->texture()->height() - bar->texture()->height();
        EXPECT_GT(marginX, 0);
        EXPECT_EQ(marginX, marginY);
    }

    // The backdrop covers the fitted view of a phone and of a 4:3 tablet around a 9 x 16 table
    // (9.5 x 20.6 and 13.5 x 18 units); its top layer lies over all of it; the surface overlay
    // reaches every shipped table's walls and goal lines.
    for (int e = 0; e < static_cast<int>(data.tuning.barColors.size()); ++e) {
        SCOPED_TRACE("environment " + std::to_string(e));
        const engine::Vector2 bg = Load("Background/bg-" + std::to_string(e))->worldSize();
        // The width bound is the tablet's, the wider of the two views; the height bound lies above
        // the phone's 20.6, the taller one.
        EXPECT_GE(bg.x, 13.5f);
        EXPECT_GE(bg.y, 22.75f);
        const engine::Vector2 top =
            Load("BGAnimTopLayer/topLayer-" + std::to_string(e))->worldSize();
        EXPECT_NEAR(top.x, bg.x, 1e-3f);
        EXPECT_NEAR(top.y, bg.y, 1e-3f);
        const engine::Vector2 field = Load("Background/fg-" + std::to_string(e))->worldSize();
        for (int i = 0; i < data.layouts.count(); ++i) {
            const MapData& layout = data.layouts.Get(i);
            const auto outline = ArenaGeometry::Outline(layout, outlineBar);
            // The overlay is centred on the table, so it has to span twice the farthest wall: an
            // outline reaching x = 4.5 needs at least 9 units. The goal line is doubled below for
            // the same reason.
            float widest = 0.0f;
            for (const engine::Vector2& p : outline) widest = std::max(widest, std::fabs(p.x));
            EXPECT_GE(field.x, 2.0f * widest) << "layout " << i;
            EXPECT_GE(field.y, 2.0f * ArenaGeometry::GoalLineY(layout)) << "layout " << i;
        }
    }
}

// Both sides meet the same limits for alpha, brightness and saturation; only the channel
// comparison changes, with blue above red for the AI and red above blue for the player.
TEST_F(ArtLibraryTest, PaddleCentresAreBrightSaturatedAndInTheirSidesColours) {
    for (int n = 0; n < ArtMetrics::kPaddleSkins; ++n) {
        for (bool ai : {false, true}) {
            const std::string path =
                std::string(ai ? "Paddles/ai-" : "Paddles/player-") + std::to_string(n);
            SCOPED_TRACE(path);
            // The pointer returned by Load is gone after this statement, so the reference counts
            // on Resources keeping the sprite loaded.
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
    // Entries 4 and 5, the surface overlays and top layers, are left out of the comparison below.
    const std::vector<Family> families = Families();
    for (const Family& f : {families[0], families[1], families[2], families[3], families[6]}) {
        std::vector<std::vector<float>> thumbs;
        for (int n = 0; n < f.count; ++n)
            thumbs.push_back(PixelStats::Thumbnail(*Load(Path(f, n))->texture(), 24));
        for (int a = 0; a < f.count; ++a) {
            // Starting at a + 1 compares each pair once and skips a skin against itself: ten skins
            // make 45 pairs.
            for (int b = a + 1; b < f.count; ++b) {
                SCOPED_TRACE(Path(f, a) + " vs " + Path(f, b));
                EXPECT_GT(PixelStats::ThumbnailDifference(thumbs[static_cast<size_t>(a)],
                                                          thumbs[static_cast<size_t>(b)]),
                          0.01f);
            }
        }
    }
}

// The upper limits keep a layer from hiding or outshining what is drawn with it; the lower ones
// fail a picture that came out blank.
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

// A tint multiplies the colour channels, so equal red, green and blue keep the tint's hue; a shade
// of grey passes too.
TEST_F(ArtLibraryTest, BarsAndGlowsAreWhiteSoTheyCanBeTinted) {
    for (const char* path :
         {"Bars/bar", "Bars/glow", "Bars/glowMore", "Effects/spark", "Effects/confetti"}) {
        SCOPED_TRACE(path);
        const auto& px = Load(path)->texture()->pixels();
        for (size_t i = 0; i < px.size(); i += 4) {
            // A fully clear pixel shows no colour of its own, so its channels may differ.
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
    // The margin is relative: if the soft glow measures 0.10, the bright one has to exceed 0.12.
    EXPECT_GT(more, glow * 1.2f);
}

// The pairing matches the paddles: red for the player's side, blue for the AI's.
TEST_F(ArtLibraryTest, RipplesCarryTheirSidesColours) {
    const PixelStats red = PixelStats::Whole(*Load("Effects/rippleRed")->texture());
    const PixelStats blue = PixelStats::Whole(*Load("Effects/rippleBlue")->texture());
    EXPECT_GT(red.r, red.b);
    EXPECT_GT(blue.b, blue.r);
}

}  // namespace
}  // namespace game
