/*
 * Tests how the arena's side wall becomes an outline, how that outline is turned into line
 * coefficients, and how these fill a lookup grid for the lower left quarter of the screen. Each
 * cell holds the table position for its pixel, held inside the wall and the goal line. The grid
 * can be filled by two fillers, cell by cell or per row, which must agree bit for bit, also when a
 * budget stops them and a returned cursor resumes the work. The game then reads the grid mirrored
 * over the whole screen. Outline points run from the far end down to the centre line, with x
 * negative.
 */
#include "game/arena/ArenaGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ArenaTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/arena/MapDataLibrary.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::Vector2;
using Points = ArenaGeometry::Points;
using arenatest::ArenaCameraTest;

// Two hand-made outlines: A has a vertical middle segment, B a vertical first one.
const Points kOutlineA{{-3.0f, 6.0f}, {-4.0f, 4.0f}, {-4.0f, 2.0f}, {-3.0f, 0.0f}};
const Points kOutlineB{{-4.0f, 6.0f}, {-4.0f, 3.0f}, {-3.0f, 0.0f}};
// Lies past the first outline point at y 6; from there to the goal line the wall keeps that
// point's x, -3.
constexpr float kGoalLineA = 7.0f;

// Vertical segments carry this value as their slope; plus infinity and NaN do not count.
bool IsMinusInfinity(float v) {
    return std::isinf(v) && v < 0.0f;
}

// First index where two grids differ bit for bit, or -1.
long FirstBitDifference(const Points& a, const Points& b) {
    // Grids of different sizes count as differing at index 0, so a comparison with -1 fails.
    if (a.size() != b.size()) return 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
        if (std::memcmp(&a[k], &b[k], sizeof(Vector2)) != 0) return static_cast<long>(k);
    }
    return -1;
}

// Halves are rounded down, so an odd pixel is dropped: 1081 gives 540. The extent is one more than
// the half because both the edge and the centre line have cells, which leaves a 1 x 1 screen with
// one cell.
TEST(GridSizeTest, ScreenHalvesGiveTheGridExtent) {
    struct Case {
        int width, height;
        int halfWidth, halfHeight;
        std::size_t cells;
    };
    const Case cases[] = {
        {1080, 2340, 540, 1170, 541u * 1171u},
        {1081, 2340, 540, 1170, 541u * 1171u},
        {1080, 2341, 540, 1170, 541u * 1171u},
        {1536, 2048, 768, 1024, 769u * 1025u},
        {1, 1, 0, 0, 1u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const GridSize size = GridSize::ForScreen(c.width, c.height);
        EXPECT_EQ(size.halfWidth, c.halfWidth);
        EXPECT_EQ(size.halfHeight, c.halfHeight);
        EXPECT_EQ(size.columns(), c.halfWidth + 1);
        EXPECT_EQ(size.rows(), c.halfHeight + 1);
        EXPECT_EQ(size.cellCount(), c.cells);
        // The far corner must map to the last element, or the fillers would run past the vector or
        // leave its end unwritten.
        EXPECT_EQ(size.Index(c.halfWidth, c.halfHeight), c.cells - 1);
    }
}

// OutlineX adds up what the segments return, so exactly one may answer at any height. At y 4 the
// point is shared by segments 0 and 1 of outline A; if both answered, the sum would be -8 instead
// of -4.
TEST(LineComponentXTest, EachHeightIsAnsweredByOneSegment) {
    struct Case {
        const Points* points;
        float y;
        // Expected answer of each segment in outline order, 0 for those that stay silent.
        std::vector<float> perSegment;
    };
    const Case cases[] = {
        {&kOutlineA, 7.0f, {-3.0f, 0.0f, 0.0f}},   // above the first point
        {&kOutlineA, -7.0f, {-3.0f, 0.0f, 0.0f}},  // the lower half reads |y|
        {&kOutlineA, 6.0f, {-3.0f, 0.0f, 0.0f}},   // on the first point
        {&kOutlineA, 5.0f, {-3.5f, 0.0f, 0.0f}},   // between points 0 and 1
        {&kOutlineA, 4.0f, {-4.0f, 0.0f, 0.0f}},   // on point 1: segment 0 still answers
        {&kOutlineA, 3.0f, {0.0f, -4.0f, 0.0f}},   // on the vertical segment
        {&kOutlineA, 2.0f, {0.0f, -4.0f, 0.0f}},   // on point 2
        {&kOutlineA, 1.0f, {0.0f, 0.0f, -3.5f}},   // last segment
        {&kOutlineA, 0.0f, {0.0f, 0.0f, -3.0f}},   // on the last point, the centre line
        {&kOutlineA, -1.0f, {0.0f, 0.0f, -3.5f}},
        {&kOutlineB, 8.0f, {-4.0f, 0.0f}},  // above a vertical first segment
        {&kOutlineB, 6.0f, {-4.0f, 0.0f}},
        {&kOutlineB, 3.0f, {-4.0f, 0.0f}},
        {&kOutlineB, 1.5f, {0.0f, -3.5f}},
        {&kOutlineB, 0.0f, {0.0f, -3.0f}},
        {&kOutlineB, -1.5f, {0.0f, -3.5f}},
    };
    for (const Case& c : cases) {
        const Points& points = *c.points;
        // Coefficients hold the slope in x and the intercept in y, one pair per segment. Segment 0
        // of A is y = 2x + 12, so height 5 gives x = (5 - 12) / 2 = -3.5.
        const Points mc = ArenaGeometry::LineCoefficients(points);
        SCOPED_TRACE(testing::Message() << (c.points == &kOutlineA ? "A" : "B") << " y=" << c.y);
        // Fatal, because the loop below indexes perSegment by the size of mc.
        ASSERT_EQ(mc.size(), c.perSegment.size());
        float sum = 0.0f;
        for (std::size_t k = 0; k < mc.size(); ++k) {
            const float x = ArenaGeometry::LineComponentX(c.y, static_cast<int>(k), points, mc);
            EXPECT_FLOAT_EQ(x, c.perSegment[k]) << "segment " << k;
            sum += c.perSegment[k];
        }
        EXPECT_FLOAT_EQ(ArenaGeometry::OutlineX(c.y, points, mc), sum);
    }
}

TEST(LineComponentXTest, SegmentsOutsideTheOutlineAnswerNothing) {
    const Points mc = ArenaGeometry::LineCoefficients(kOutlineA);
    // Outline A has segments 0 to 2, so -1 and 3 are the first indices outside on either side. A
    // single point makes no segment at all, and its outline x is 0 as well.
    EXPECT_EQ(ArenaGeometry::LineComponentX(5.0f, -1, kOutlineA, mc), 0.0f);
    EXPECT_EQ(ArenaGeometry::LineComponentX(5.0f, 3, kOutlineA, mc), 0.0f);
    EXPECT_EQ(ArenaGeometry::OutlineX(5.0f, Points{{-3.0f, 0.0f}}, Points{}), 0.0f);
}

TEST(OutlineTest, PointsComeFromTheBarsAndTheBarImage) {
    MapData layout;
    // Each bar is a position followed by its angle in degrees.
    layout.bars = {
        {{-3.5f, 5.0f, 0.0f}, 0.0f}, {{-3.5f, 3.0f, 0.0f}, 0.0f}, {{-3.5f, 1.0f, 0.0f}, 30.0f}};
    struct Case {
        BarSpriteMetrics bar;
        Points expected;
    };
    // Three bars give four points: the upper end of each bar and the lower end of the last. The
    // angle moves only x: the bar at y 1 leaning 30 degrees ends at y 1 + 1 = 2, with no cosine
    // applied. The second image is 120 / 100 = 1.2 units long, so its half length is 0.6 and its
    // lean 0.3.
    const Case cases[] = {
        // 2 units long: upper bound 1, a 30 degree bar leans 0.5 either way.
        {{20.0f, 100.0f, 50.0f}, {{-3.5f, 6.0f}, {-3.5f, 4.0f}, {-4.0f, 2.0f}, {-3.0f, 0.0f}}},
        {{20.0f, 120.0f, 100.0f}, {{-3.5f, 5.6f}, {-3.5f, 3.6f}, {-3.8f, 1.6f}, {-3.2f, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "bar " << c.bar.height << " px at " << c.bar.pixelsPerUnit);
        const Points points = ArenaGeometry::Outline(layout, c.bar);
        ASSERT_EQ(points.size(), c.expected.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-5f) << "point " << i;
            EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-5f) << "point " << i;
        }
        // Exact, unlike the checks above: the last point is placed on the centre line itself, not
        // at the bar's lower end, which for the second image would be 1 - 0.6 = 0.4.
        EXPECT_EQ(points.back().y, 0.0f);
    }

    const Points mc =
        ArenaGeometry::LineCoefficients(ArenaGeometry::Outline(layout, {20.0f, 100.0f, 50.0f}));
    ASSERT_EQ(mc.size(), 3u);
    // The first two points share x -3.5, so this segment is vertical. The next goes from (-3.5, 4)
    // to (-4, 2): slope 2 / 0.5 = 4, intercept 4 + 3.5 * 4 = 18.
    EXPECT_TRUE(IsMinusInfinity(mc[0].x)) << mc[0];
    EXPECT_NEAR(mc[1].x, 4.0f, 1e-4f);
    EXPECT_NEAR(mc[1].y, 18.0f, 1e-4f);
    EXPECT_NEAR(mc[2].x, -2.0f, 1e-4f);
    EXPECT_NEAR(mc[2].y, -6.0f, 1e-4f);
}

TEST(OutlineTest, LineCoefficientsOfTheHandMadeOutline) {
    const Points mc = ArenaGeometry::LineCoefficients(kOutlineA);
    ASSERT_EQ(mc.size(), 3u);
    // Exact comparison works because these small values have exact float forms.
    EXPECT_EQ(mc[0], Vector2(2.0f, 12.0f));
    EXPECT_TRUE(IsMinusInfinity(mc[1].x)) << mc[1];
    EXPECT_EQ(mc[2], Vector2(-2.0f, -6.0f));
    EXPECT_TRUE(ArenaGeometry::LineCoefficients(Points{{-3.0f, 1.0f}}).empty());
}

// The budget counts as spent once the elapsed time reaches the previous frame's length, equality
// included: 500 ms against 0.5 s is spent. At 60 frames a second the limit falls between 16 and 17
// ms, and a previous frame of zero length leaves no budget at all.
TEST(FrameBudgetTest, WholeMillisecondsAreComparedAsSeconds) {
    struct Case {
        long long ms;
        float previousFrame;
        bool spent;
    };
    const Case cases[] = {
        {0, 1.0f / 60.0f, false}, {16, 1.0f / 60.0f, false}, {17, 1.0f / 60.0f, true},
        {500, 0.5f, true},        {499, 0.5f, false},        {0, 0.0f, true},
        {200, 0.1f, true},  // whole seconds (0) would never reach a 0.1 s frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArenaGeometry::FrameBudgetSpent(c.ms, c.previousFrame), c.spent)
            << c.ms << " ms against " << c.previousFrame << " s";
    }
}

class CellRuleTest : public ArenaCameraTest {
protected:
    Points mc = ArenaGeometry::LineCoefficients(kOutlineA);
};

TEST_F(CellRuleTest, CellsAreHeldBetweenTheWallAndTheGoalLine) {
    // 11.375 / 1170 world units per pixel; column 540 and row 1170 are the table centre.
    struct Case {
        const char* where;
        int column, row;
        // Set only where the cell is expected to be held at a limit or to be zero.
        std::optional<float> x, y;  // empty: the pixel's own world coordinate
    };
    // Row 870 is 300 pixels below the centre, about y -2.92, where the wall is at -4, while column
    // 10 is at about x -5.15. Row 100 is near y -10.4, past the goal line at -7.
    const Case cases[] = {
        {"inside the table", 400, 900, std::nullopt, std::nullopt},
        {"the table centre", 540, 1170, 0.0f, 0.0f},
        {"outside the side wall on the vertical segment", 10, 870, -4.0f, std::nullopt},
        {"beyond the goal line and the wall", 0, 0, -3.0f, -kGoalLineA},
        {"beyond the goal line, inside the walls", 500, 100, std::nullopt, -kGoalLineA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const engine::Vector3 world = camera->ScreenToWorldPoint(
            {static_cast<float>(c.column), static_cast<float>(c.row), 0.0f});
        const Vector2 cell =
            ArenaGeometry::CellValue(c.column, c.row, *camera, kOutlineA, mc, kGoalLineA);
        // Exact on purpose: an unclamped cell must carry the camera's own result unchanged.
        EXPECT_EQ(cell.x, c.x.value_or(world.x));
        EXPECT_EQ(cell.y, c.y.value_or(world.y));
        EXPECT_LE(cell.x, 0.0f);
        EXPECT_LE(cell.y, 0.0f);
    }
}

TEST_F(CellRuleTest, OutsideASlopingWallTheCellTakesTheOutlineX) {
    const int row = 650;  // about 5.06 below the centre: between points 0 and 1
    const engine::Vector3 world = camera->ScreenToWorldPoint({0.0f, static_cast<float>(row), 0.0f});
    const Vector2 cell = ArenaGeometry::CellValue(0, row, *camera, kOutlineA, mc, kGoalLineA);
    // The inverse of segment 0, y = 2x + 12, taken at |y| because the grid covers the lower half;
    // about -3.47 here.
    EXPECT_NEAR(cell.x, (std::fabs(world.y) - 12.0f) / 2.0f, 1e-5f);
    EXPECT_EQ(cell.x, ArenaGeometry::OutlineX(world.y, kOutlineA, mc));
    EXPECT_EQ(cell.y, world.y);
}

TEST_F(CellRuleTest, TheGameReadsTheFilledGridThroughItsScreenMirror) {
    // GameValues is shared by the whole program, so its grid is put back at the end for later
    // tests.
    const std::vector<Vector2> saved = GameValues.dict;
    const GridSize size = GridSize::ForScreen(1080, 2340);
    // Sized to match the screen first, since a grid of another size makes the filler start over.
    GameValues.dict.assign(size.cellCount(), Vector2{});
    ASSERT_TRUE(
        ArenaGeometry::FillGridRows(GameValues.dict, size, {}, *camera, kOutlineA, mc, kGoalLineA)
            .complete);

    // The same corner cell serves both ends of the screen; in the upper right both signs are
    // flipped.
    EXPECT_EQ(GameValues.processDictOutput({0.0f, 0.0f, 0.0f}), Vector2(-3.0f, -kGoalLineA));
    EXPECT_EQ(GameValues.processDictOutput({1080.0f, 2340.0f, 0.0f}), Vector2(3.0f, kGoalLineA));
    EXPECT_EQ(GameValues.processDictOutput({540.0f, 1170.0f, 0.0f}), Vector2(0.0f, 0.0f));
    // Column 541 is one right of the centre and reads column 539 with x negated. Row 1170 is the
    // centre line, so y is unchanged.
    const Vector2 left = ArenaGeometry::CellValue(539, 1170, *camera, kOutlineA, mc, kGoalLineA);
    EXPECT_EQ(GameValues.processDictOutput({541.0f, 1170.0f, 0.0f}), Vector2(-left.x, left.y));
    // Off screen to the left: clamped onto column 0, whose cells sit on the wall.
    const Vector2 wall = ArenaGeometry::CellValue(0, 650, *camera, kOutlineA, mc, kGoalLineA);
    EXPECT_EQ(GameValues.processDictOutput({-50.0f, 650.0f, 0.0f}), wall);
    GameValues.dict = saved;
}

// Both fillers over real layouts and screens: the same bits, and every cell on the table.
struct FillCase {
    int layout;
    int width, height;
};

class FillEquivalenceTest : public ArenaCameraTest, public testing::WithParamInterface<FillCase> {};

TEST_P(FillEquivalenceTest, PerRowFillerWritesTheSameBitsAsCellByCell) {
    const FillCase c = GetParam();
    UseScreen(c.width, c.height);
    const MapDataLibrary library = MapDataLibrary::Load();
    // Stops here if the library fell back, since the comparison would then not cover the real
    // layouts.
    ASSERT_FALSE(library.usingFallback());
    const MapData& layout = library.Get(c.layout);
    const Points points = ArenaGeometry::Outline(layout, library.barSprite());
    const Points mc = ArenaGeometry::LineCoefficients(points);
    const float goalLine = ArenaGeometry::GoalLineY(layout);
    const GridSize size = GridSize::ForScreen(c.width, c.height);

    Points byCell(size.cellCount());
    Points byRow(size.cellCount());
    EXPECT_TRUE(ArenaGeometry::FillGridCellByCell(byCell, size, {}, *camera, points, mc, goalLine)
                    .complete);
    EXPECT_TRUE(
        ArenaGeometry::FillGridRows(byRow, size, {}, *camera, points, mc, goalLine).complete);
    EXPECT_EQ(FirstBitDifference(byCell, byRow), -1);

    float widest = 0.0f;
    // x is negative on this side, so the smallest value is the widest point of the table.
    for (const Vector2& p : points) widest = std::min(widest, p.x);
    bool reachesWall = false;
    for (const Vector2& e : byRow) {
        // Fatal, so a bad fill stops at its first wrong cell instead of reporting up to 633,511 of
        // them.
        ASSERT_TRUE(e.x <= 0.0f && e.y <= 0.0f && e.x >= widest && e.y >= -goalLine) << e;
        reachesWall = reachesWall || e.x <= widest + 0.02f;
    }
    // Without a cell on the wall the side clamp would never have been exercised, and the bounds
    // above would prove little.
    EXPECT_TRUE(reachesWall) << "the fitted camera sees past the side wall";
    EXPECT_EQ(byRow.front().y, -goalLine);
}

// The last case has odd sides: its grid is the same size as the others, but the camera works with
// a different screen.
INSTANTIATE_TEST_SUITE_P(Layouts, FillEquivalenceTest,
                         testing::Values(FillCase{0, 1080, 2340}, FillCase{1, 1080, 2340},
                                         FillCase{9, 1080, 2340}, FillCase{13, 1080, 2340},
                                         FillCase{14, 1080, 2340}, FillCase{3, 1081, 2341}),
                         [](const testing::TestParamInfo<FillCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, for example Layout3_1081x2341.
                             return "Layout" + std::to_string(info.param.layout) + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Resuming a fill that a budget stopped, with either filler.
using Filler = GridCursor (*)(Points&, GridSize, GridCursor, const engine::Camera&, const Points&,
                              const Points&, float, const ArenaGeometry::Budget&);

class ResumeTest : public ArenaCameraTest, public testing::WithParamInterface<Filler> {
protected:
    // The default empty budget never stops the fill, so such a call runs to the end.
    GridCursor Fill(Points& dict, GridSize size, GridCursor from,
                    const ArenaGeometry::Budget& budget = {}) const {
        return GetParam()(dict, size, from, *camera, kOutlineA, mc, kGoalLineA, budget);
    }
    Points OneGo(GridSize size) const {
        Points dict(size.cellCount());
        // The reference is made by the cell-by-cell filler even when the per-row one is under
        // test.
        ArenaGeometry::FillGridCellByCell(dict, size, {}, *camera, kOutlineA, mc, kGoalLineA);
        return dict;
    }
    // True on the n-th question from now on.
    static ArenaGeometry::Budget StopAfter(int cells) {
        // The count lives in the closure, so every Fill call needs a new budget. The fillers ask
        // after each cell, so n answers mean n cells written; once spent, the answer stays true.
        return [left = cells]() mutable { return --left <= 0; };
    }

    Points mc = ArenaGeometry::LineCoefficients(kOutlineA);
};

TEST_P(ResumeTest, StopOnTheLastRowOfAColumnGoesOnAtRowZeroOfTheNext) {
    const GridSize size = GridSize::ForScreen(1080, 2340);
    Points dict(size.cellCount());
    // Writes rows 0 to 1170 of column 0. The cursor names the next cell to write, so it has to
    // wrap to the next column rather than point at row 1171.
    GridCursor at = Fill(dict, size, {}, StopAfter(size.rows()));
    EXPECT_EQ(at, (GridCursor{1, 0, false}));
    // One cell fewer than a full column leaves the cursor on the last row, and the single cell
    // after that wraps it again.
    at = Fill(dict, size, at, StopAfter(size.rows() - 1));
    EXPECT_EQ(at, (GridCursor{1, size.halfHeight, false}));
    at = Fill(dict, size, at, StopAfter(1));
    EXPECT_EQ(at, (GridCursor{2, 0, false}));
    at = Fill(dict, size, at);
    EXPECT_TRUE(at.complete);
    EXPECT_EQ(FirstBitDifference(dict, OneGo(size)), -1);
}

TEST_P(ResumeTest, StopOnTheVeryLastCellReportsTheGridComplete) {
    UseScreen(40, 60);
    const GridSize size = GridSize::ForScreen(40, 60);
    Points dict(size.cellCount());
    const GridCursor at = Fill(dict, size, {}, StopAfter(static_cast<int>(size.cellCount())));
    EXPECT_TRUE(at.complete);
    // When complete, the column is one past the last, so nothing is left to index.
    EXPECT_EQ(at.column, size.columns());
    EXPECT_EQ(ArenaGeometry::FillProgress(at, size), 1.0f);
    // A further call finds nothing left to do and writes nothing.
    Points before = dict;
    EXPECT_TRUE(Fill(dict, size, at, StopAfter(1)).complete);
    EXPECT_EQ(FirstBitDifference(dict, before), -1);
}

TEST_P(ResumeTest, EveryBudgetCompletesTheSameGrid) {
    UseScreen(60, 90);  // 31 columns of 46 rows
    const GridSize size = GridSize::ForScreen(60, 90);
    const Points expected = OneGo(size);
    // The periods surround the column length of 46 and the full count of 1426: 1425 leaves a
    // single cell for a second call, 1426 needs just one.
    for (int period : {1, 45, 46, 47, 500, 1425, 1426, 100000}) {
        SCOPED_TRACE(testing::Message() << "stop every " << period << " cells");
        Points dict(size.cellCount());
        GridCursor at;
        int calls = 0;
        float progress = 0.0f;
        // The limit on calls ends the loop if a filler stops advancing.
        while (!at.complete && calls <= static_cast<int>(size.cellCount())) {
            at = Fill(dict, size, at, StopAfter(period));
            ++calls;
            const float now = ArenaGeometry::FillProgress(at, size);
            // Strictly greater: even a budget that is spent at once must let one cell through, or
            // a fill could stall for good.
            EXPECT_GT(now, progress);
            progress = now;
        }
        EXPECT_TRUE(at.complete);
        const int cells = static_cast<int>(size.cellCount());
        // Division rounded up: a period of 45 takes (1426 + 44) / 45 = 32 calls.
        EXPECT_EQ(calls, (cells + period - 1) / period);
        EXPECT_EQ(FirstBitDifference(dict, expected), -1);
    }
}

TEST_P(ResumeTest, AGridOfAnotherScreenIsRefilledFromItsFirstCell) {
    const GridSize size = GridSize::ForScreen(1080, 2340);
    // The old grid has 961 rows per column instead of 1171, so the cursor at column 300 means
    // nothing for the new one. The value -9 lies off the table, so any cell left over from before
    // would show up in the comparison.
    Points dict(GridSize::ForScreen(1080, 1920).cellCount(), Vector2{-9.0f, -9.0f});
    engine::LogCapture log;
    EXPECT_TRUE(Fill(dict, size, {300, 10, false}).complete);
    EXPECT_TRUE(log.Contains("lookup grid has"));
    EXPECT_EQ(FirstBitDifference(dict, OneGo(size)), -1);
}

INSTANTIATE_TEST_SUITE_P(Fillers, ResumeTest,
                         testing::Values(&ArenaGeometry::FillGridCellByCell,
                                         &ArenaGeometry::FillGridRows),
                         [](const testing::TestParamInfo<Filler>& info) {
                             // Both fillers have the same signature, so the function's address
                             // tells them apart.
                             return info.param == &ArenaGeometry::FillGridRows ? "PerRow"
                                                                               : "CellByCell";
                         });

TEST_F(CellRuleTest, TheTwoFillersCanTakeTurnsOnOneGrid) {
    const GridSize size = GridSize::ForScreen(1080, 2340);
    Points byCell(size.cellCount());
    ArenaGeometry::FillGridCellByCell(byCell, size, {}, *camera, kOutlineA, mc, kGoalLineA);
    Points mixed(size.cellCount());
    GridCursor at;
    for (int turn = 0; !at.complete && turn < 1000; ++turn) {
        // The budget grows by one each turn, so the handover points drift over the rows. With
        // 633,511 cells the fill needs 16 turns; the limit of 1000 only guards against an endless
        // loop.
        int left = 40000 + turn;
        const ArenaGeometry::Budget budget = [&left] { return --left <= 0; };
        // Either filler must accept a cursor the other one returned, including one in the middle
        // of a column.
        at = turn % 2 == 0 ? ArenaGeometry::FillGridRows(mixed, size, at, *camera, kOutlineA, mc,
                                                         kGoalLineA, budget)
                           : ArenaGeometry::FillGridCellByCell(mixed, size, at, *camera, kOutlineA,
                                                               mc, kGoalLineA, budget);
    }
    EXPECT_TRUE(at.complete);
    EXPECT_EQ(FirstBitDifference(mixed, byCell), -1);
}

}  // namespace
}  // namespace game
