/*
 * Checks that a quarter outline and a goal line become a mask that is opaque on the table and
 * clear around it. Hand-made outlines are probed at single points through AlphaAt, mirrored into
 * all four quarters; other tests cover registration by path and an outline with no area. The last
 * test holds the masks of the shipped layouts against the walls ArenaGeometry computes. Resources
 * is global, so the tests that register masks or set its data directory also undo that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapDataLibrary.h"
#include "game/art/ArtLibrary.h"
#include "game/art/ArtMetrics.h"
#include "game/art/TableMaskArt.h"
#include "tests/engine/core/LoggedLines.h"

namespace game {
namespace {

using engine::Sprite;
using engine::Vector2;

// Alpha (0..255) of the mask at a world point, the image centred on the table centre.
int AlphaAt(const Sprite& mask, Vector2 world) {
    const auto& t = *mask.texture();
    const float ppu = mask.pixelsPerUnit();
    // At 50 pixels per unit and 450 pixels of width, world x -4.25 lands at 225 - 212.5 = 12.5,
    // column 12. The floor matters left of the image: a bare cast would turn -0.4 into column 0,
    // whereas floor gives -1, which is rejected below.
    const int x =
        static_cast<int>(std::floor(static_cast<float>(t.width()) * 0.5f + world.x * ppu));
    // World y grows upwards but rows grow downwards, hence the minus.
    const int y =
        static_cast<int>(std::floor(static_cast<float>(t.height()) * 0.5f - world.y * ppu));
    // Points beyond the image count as clear, so a probe may lie outside the mask, as x -4.7 does
    // on a table 9 wide.
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return 0;
    return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
}

// A point given for the quarter with x <= 0 and y >= 0; the test mirrors it into the others.
struct Probe {
    Vector2 point;
    bool inside;
};

// The quarter lists wall points from the goal end towards the middle, with x <= 0. The world size
// is that of the whole table: a wall at -4.5 and a goal line at 8 make 9 x 16.
struct MaskCase {
    const char* name;
    std::vector<Vector2> quarter;
    float goalLine;
    Vector2 worldSize;
    std::vector<Probe> probes;
};

class TableMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(TableMaskTest, InsideOfTheMirroredOutlineIsOpaqueAndOutsideClear) {
    const MaskCase& c = GetParam();
    const auto mask = TableMaskArt::MakeTableMask(c.quarter, c.goalLine);
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(mask->pixelsPerUnit(), ArtMetrics::kTablePixelsPerUnit);
    // An image has whole pixels, so its size may be off by up to one of them.
    EXPECT_NEAR(mask->worldSize().x, c.worldSize.x, 1.0f / ArtMetrics::kTablePixelsPerUnit);
    EXPECT_NEAR(mask->worldSize().y, c.worldSize.y, 1.0f / ArtMetrics::kTablePixelsPerUnit);
    for (const Probe& p : c.probes) {
        // Every probe holds in all four quarters.
        for (Vector2 s : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{-1, -1}}) {
            const Vector2 q{p.point.x * s.x, p.point.y * s.y};
            SCOPED_TRACE(::testing::Message() << c.name << " at " << q);
            // Exactly 255 or 0 leaves no room for a partly covered pixel, so a probe must keep
            // some distance from the outline.
            if (p.inside) {
                EXPECT_EQ(AlphaAt(*mask, q), 255);
            } else {
                EXPECT_EQ(AlphaAt(*mask, q), 0);
            }
        }
    }
    // Opaque white: the mask carries no colour of its own.
    EXPECT_EQ(
        mask->texture()->GetPixel(mask->texture()->width() / 2, mask->texture()->height() / 2),
        engine::Color::white());
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, TableMaskTest,
    ::testing::Values(
        // A plain rectangle 9 wide, closed by goal lines at +-8.
        MaskCase{"rectangle",
                 {{-4.5f, 8.0f}, {-4.5f, 0.0f}},
                 8.0f,
                 {9, 16},
                 {{{0, 0}, true}, {{-4.3f, 7.8f}, true}, {{-4.7f, 3}, false}, {{-1, 8.2f}, false}}},
        // Chamfered corners and a waist: the cut corner and the narrowing are outside.
        MaskCase{"chamfered",
                 {{-3.4f, 7.6f}, {-4.5f, 6.5f}, {-4.5f, 2.0f}, {-3.8f, 0.0f}},
                 8.0f,
                 {9, 16},
                 {{{-3.3f, 7.9f}, true},
                  {{-4.3f, 7.7f}, false},
                  {{-4.3f, 4}, true},
                  {{-4.2f, 0.3f}, false},
                  {{-3.6f, 0.2f}, true}}},
        // The first wall point above the goal line: the table stops at the goal line, and the
        // wall is cut where it crosses it.
        MaskCase{"cut at the goal line",
                 {{-2.0f, 9.0f}, {-4.0f, 5.0f}, {-4.0f, 0.0f}},
                 7.0f,
                 {8, 14},
                 {{{-2.8f, 6.8f}, true},
                  {{-3.4f, 6.8f}, false},
                  {{0, 7.2f}, false},
                  {{-3.8f, 1}, true}}},
        // Above the first point the wall keeps the first point's x up to the goal line.
        MaskCase{"extended to the goal line",
                 {{-4.0f, 6.0f}, {-4.0f, 0.5f}},
                 8.0f,
                 {8, 16},
                 {{{-3.8f, 7.8f}, true}, {{-3.8f, 0.1f}, true}, {{-4.2f, 7}, false}}}),
    [](const ::testing::TestParamInfo<MaskCase>& info) {
        // GoogleTest does not accept spaces in a parameter name, so "cut at the goal line" becomes
        // cut_at_the_goal_line.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(TableMaskRegistration, RegistersOneMaskPerOutlineMadeOnFirstLoad) {
    engine::Resources::Clear();
    ArtLibrary::RegisterTableMasks(
        {{{{-4.5f, 8}, {-4.5f, 0}}, 8.0f}, {{{-3.0f, 6}, {-3.0f, 0}}, 6.0f}});
    ASSERT_TRUE(engine::Resources::Has("Maps/mask-0"));
    ASSERT_TRUE(engine::Resources::Has("Maps/mask-1"));
    EXPECT_FALSE(engine::Resources::Has("Maps/mask-2"));
    const auto second = engine::Resources::Load<Sprite>("Maps/mask-1");
    ASSERT_NE(second, nullptr);
    // Shows that the number in the path picks the matching outline: 2 * 3 by 2 * 6 here, where the
    // first outline would give 9 x 16.
    EXPECT_NEAR(second->worldSize().x, 6.0f, 0.03f);
    EXPECT_NEAR(second->worldSize().y, 12.0f, 0.03f);
    EXPECT_EQ(second->name(), "mask-1");
    engine::Resources::Clear();
}

TEST(TableMaskRegistration, AnOutlineWithoutAreaGivesAClearMaskAndALogLine) {
    // Must exist before the mask is made, or the line logged meanwhile would be missed.
    engine::LogCapture log;
    const auto mask = TableMaskArt::MakeTableMask({}, 8.0f);
    ASSERT_NE(mask, nullptr);
    const auto& pixels = mask->texture()->pixels();
    // Starts at 3 and steps by 4 to visit alpha bytes only. ASSERT stops at the first bad pixel
    // instead of reporting each one.
    for (size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 0) << "pixel " << i / 4;
    // The two checks together say that the single line logged is an error, with no other beside
    // it.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(engine::Logged(log, engine::LogLevel::Error), 1);
}

// The shipped layouts, through the arena's own outline: the mask and the walls agree.
TEST(TableMaskLayouts, EveryShippedLayoutMasksTheTableItsWallsEnclose) {
    engine::Resources::SetDataDirectory(std::string(NEONHOCKEY_BINARY_DIR) + "/data");
    const MapDataLibrary library = MapDataLibrary::Load();
    // Put back before the first assertion, so a failure cannot leave the directory set for later
    // tests.
    engine::Resources::SetDataDirectory({});
    // On fallback layouts the loop below could pass without having looked at the shipped ones.
    ASSERT_FALSE(library.usingFallback());
    for (int i = 0; i < library.count(); ++i) {
        SCOPED_TRACE(::testing::Message() << "layout " << i);
        const MapData& layout = library.Get(i);
        const auto points = ArenaGeometry::Outline(layout, library.barSprite());
        const auto mc = ArenaGeometry::LineCoefficients(points);
        const float goal = ArenaGeometry::GoalLineY(layout);
        const auto mask = TableMaskArt::MakeTableMask(points, goal);
        EXPECT_NEAR(mask->worldSize().y, 2.0f * goal, 1.0f / ArtMetrics::kTablePixelsPerUnit);
        EXPECT_EQ(AlphaAt(*mask, {0, 0}), 255);
        // Ten heights from 0.05 to 0.95 of the goal line, which keeps the probes off both the
        // centre line and the goal line.
        for (float k = 0.05f; k < 1.0f; k += 0.1f) {
            const float y = goal * k;
            const float wall = ArenaGeometry::OutlineX(y, points, mc);  // <= 0
            for (float sy : {1.0f, -1.0f}) {
                for (float sx : {1.0f, -1.0f}) {
                    SCOPED_TRACE(::testing::Message() << "y " << y * sy << " side " << sx);
                    // The wall is on the negative side, so adding moves towards the middle. For a
                    // wall at -4.5, x -4.38 must be opaque and -4.62 clear; a sx of -1 tests 4.38
                    // and 4.62 on the other side.
                    EXPECT_EQ(AlphaAt(*mask, {sx * (wall + 0.12f), sy * y}), 255);
                    EXPECT_EQ(AlphaAt(*mask, {sx * (wall - 0.12f), sy * y}), 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace game
