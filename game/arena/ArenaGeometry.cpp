/*
 * Turns a layout's bars into a table outline, checks that it can be played on, and fills a grid
 * that maps screen pixels to legal points with x and y at or below 0. Outline gives the corner
 * points, LineCoefficients the segments between them and OutlineX the wall's x at a height; the
 * fillers clamp each pixel's world point to that x and to the goal line. OutlineX relies on
 * outline heights that fall strictly, which CheckLayout tests. A fill can stop when its budget is
 * spent, and the returned cursor is the only record of where to resume.
 */
#include "game/arena/ArenaGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

using engine::Vector2;
using Points = ArenaGeometry::Points;

constexpr float kPi = 3.14159265358979323846f;

// The two halves of the cell rule, shared by both fillers so their bits agree.
float GridX(float x, float outlineX) {
    // Clamps to the range outlineX to 0: with the outline at -3, a world x of -4 gives -3, -2
    // stays as it is, and 1 gives 0.
    return x < outlineX ? outlineX : std::min(x, 0.0f);
}
float GridY(float y, float goalLineY) {
    return y < -goalLineY ? -goalLineY : std::min(y, 0.0f);
}

GridCursor Done(GridSize size) {
    // The column lies one past the last, so Prepare recognises a finished fill by the column as
    // well as by the flag.
    return {size.halfWidth + 1, 0, true};
}

GridCursor After(int column, int row, GridSize size) {
    // Past the last row comes row 0 of the next column, and past the last column comes Done, so a
    // fill stopped by its budget on the very last cell still reports completion.
    if (row < size.halfHeight) return {column, row + 1, false};
    if (column < size.halfWidth) return {column + 1, 0, false};
    return Done(size);
}

// A grid of another size belongs to another screen: nothing in it can be kept.
GridCursor Prepare(Points& dict, GridSize size, GridCursor from) {
    // The size is tested before the cursor, so even a complete cursor starts over when the grid
    // does not match the screen.
    if (dict.size() != size.cellCount()) {
        engine::Log::Warning("ArenaGeometry: lookup grid has ", dict.size(),
                             " points, the screen needs ", size.cellCount(),
                             "; filling it from the first cell");
        dict.assign(size.cellCount(), Vector2{});
        return {};
    }
    if (from.complete || from.column > size.halfWidth) return Done(size);
    if (from.column < 0) return {};
    if (from.row < 0) return {from.column, 0, false};
    // A row beyond the end counts as a finished column. With the corrections above, Walk receives
    // only a cursor that lies inside the grid.
    if (from.row > size.halfHeight) return After(from.column, size.halfHeight, size);
    return from;
}

// Column by column from `at`, rows from at.row in its first column and from 0 after; the budget
// is asked after each cell.
template <class BeginColumn, class Cell>
GridCursor Walk(Points& dict, GridSize size, GridCursor at, const ArenaGeometry::Budget& budget,
                BeginColumn beginColumn, Cell cell) {
    for (int j = at.column; j <= size.halfWidth; ++j) {
        beginColumn(j);
        // The cells of one column lie next to each other, so the row is simply added to the
        // column's base.
        const std::size_t base = size.Index(j, 0);
        for (int i = j == at.column ? at.row : 0; i <= size.halfHeight; ++i) {
            dict[base + static_cast<std::size_t>(i)] = cell(i);
            // Asking after the write guarantees progress: a budget that is already spent still
            // gets one cell per call. An empty budget means no limit and must not be called, since
            // an empty std::function throws.
            if (budget && budget()) return After(j, i, size);
        }
    }
    return Done(size);
}

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool AllFinite(const MapData& layout) {
    for (const Bars& b : layout.bars) {
        if (!Finite(b.barPosition) || !std::isfinite(b.barRotation)) return false;
    }
    for (const Bars& b : layout.topLeftBars) {
        if (!Finite(b.barPosition) || !std::isfinite(b.barRotation)) return false;
    }
    for (const GoalAndPlayerPos& g : layout.goalAndPlayerPos) {
        if (!std::isfinite(g.goalPos) || !std::isfinite(g.playerPos)) return false;
    }
    return Finite(layout.topLeftBarSize) && std::isfinite(layout.borderColliderOffset.x) &&
           std::isfinite(layout.borderColliderOffset.y);
}

// Paddles start in their own halves short of the goal line; goals sit on or just behind it.
std::string CheckSlots(const MapData& layout) {
    const float goalLine = ArenaGeometry::GoalLineY(layout);
    std::ostringstream why;
    for (std::size_t k = 0; k < layout.goalAndPlayerPos.size(); ++k) {
        const GoalAndPlayerPos& slot = layout.goalAndPlayerPos[k];
        // Slot 0 lies on the negative side, so the sign lets one set of limits serve both halves.
        // With the goal line at 7, a slot 0 paddle at y -5 becomes 5, inside 1 to 6.5, and its
        // goal at y -7 becomes 7, inside 6.5 to 9.
        const float side = k == 0 ? -1.0f : 1.0f;
        const float paddle = side * slot.playerPos;
        const float goal = side * slot.goalPos;
        // Slot 3 bounds the puck: its paddle height is the centre line.
        const bool paddleOk = k == 3 ? std::fabs(slot.playerPos) <= 1.0f
                                     : paddle >= 1.0f && paddle <= goalLine - 0.5f;
        if (!paddleOk || !(goal >= goalLine - 0.5f && goal <= goalLine + 2.0f)) {
            why << "slot " << k << " puts its paddle at y " << slot.playerPos
                << " and its goal at y " << slot.goalPos
                << ", off its half of a table whose goal line is " << goalLine;
            return why.str();
        }
    }
    return {};
}

}  // namespace

Points ArenaGeometry::Outline(const MapData& layout, const BarSpriteMetrics& bar) {
    const std::size_t n = layout.bars.size();
    Points points(n + 1);
    const float length = bar.height / bar.pixelsPerUnit;
    const float yMax = bar.upperBoundY();
    for (std::size_t i = 0; i < n; ++i) {
        const Bars& b = layout.bars[i];
        // Half the bar's sideways reach once turned. A 120 pixel bar at 100 pixels per unit is 1.2
        // long; turned by 30 degrees its half reach is 0.3, so a centre at (-3, 4) gives the point
        // (-3.3, 4.6).
        const float half = length * std::sin(b.barRotation * kPi / 180.0f) * 0.5f;
        points[i] = {b.barPosition.x - half, b.barPosition.y + yMax};
        // The last bar also supplies the closing point, from its other end and at height 0, so the
        // outline reaches down to the centre line.
        if (i + 1 == n) points[i + 1] = {b.barPosition.x + half, 0.0f};
    }
    return points;
}

Points ArenaGeometry::LineCoefficients(const Points& points) {
    Points mc;
    if (points.size() < 2) return mc;
    mc.reserve(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float dx = points[i + 1].x - points[i].x;
        const float dy = points[i + 1].y - points[i].y;
        // Spelled out rather than divided by zero: a vertical segment falls, so -infinity.
        const float m = dx != 0.0f ? dy / dx
                                   : (dy > 0.0f ? std::numeric_limits<float>::infinity()
                                                : -std::numeric_limits<float>::infinity());
        // From (-3, 6) to (-2.5, 3), m is -6 and c is 6 - 18 = -12. For a vertical segment c is
        // not finite either, so readers must test m for infinity before they use c.
        mc.push_back({m, points[i].y - m * points[i].x});
    }
    return mc;
}

float ArenaGeometry::LineComponentX(float y, int i, const Points& points, const Points& mc) {
    if (i < 0 || static_cast<std::size_t>(i) >= mc.size() ||
        static_cast<std::size_t>(i) + 1 >= points.size()) {
        return 0.0f;
    }
    const std::size_t k = static_cast<std::size_t>(i);
    // The sign is dropped, so the outline answers alike for both halves of the table.
    const float a = std::fabs(y);
    // Heights above the first point answer as the first point's height.
    if (k == 0 && a > points[0].y) {
        if (std::isinf(mc[0].x)) return points[0].x;
        return (std::fabs(points[0].y) - mc[0].y) / mc[0].x;
    }
    // Each later segment owns its lower end but not its upper one, which belongs to the segment
    // before. A height on a shared corner is thus answered once; counting it twice would double x
    // in OutlineX.
    if ((k >= 1 && a >= points[k].y) || a < points[k + 1].y) return 0.0f;
    if (std::isinf(mc[k].x)) return points[k].x;
    // Solves y = m x + c for x: with m -6 and c -12, height 4.5 gives 16.5 / -6 = -2.75.
    return (a - mc[k].y) / mc[k].x;
}

float ArenaGeometry::OutlineX(float y, const Points& points, const Points& mc) {
    float sum = 0.0f;
    for (std::size_t k = 0; k < mc.size(); ++k) {
        // With heights falling strictly to 0, one segment answers and the others add 0, so the sum
        // works as a selection.
        sum += LineComponentX(y, static_cast<int>(k), points, mc);
    }
    return sum;
}

float ArenaGeometry::GoalLineY(const MapData& layout) {
    return layout.topLeftBars.empty() ? 0.0f : layout.topLeftBars[0].barPosition.y;
}

float ArenaGeometry::GoalMouthHalfWidth(const MapData& layout, const BarSpriteMetrics& bar) {
    if (layout.topLeftBars.empty()) return 0.0f;
    // Goal-end bars lie across the table, so their scaled length runs along x.
    const float halfLength = bar.length() * std::fabs(layout.topLeftBarSize.y) * 0.5f;
    float innerEnd = -std::numeric_limits<float>::infinity();
    for (const Bars& t : layout.topLeftBars) {
        // The end nearest the centre line of x wins. A bar centred at x -2 with a half length of
        // 0.6 ends at -1.4, which makes the half width 1.4.
        innerEnd = std::max(innerEnd, t.barPosition.x + halfLength);
    }
    return -innerEnd;
}

std::string ArenaGeometry::CheckLayout(const MapData& layout, const BarSpriteMetrics& bar) {
    std::ostringstream why;
    // The order matters: sizes and empty lists come first because later steps divide by the
    // density and read first elements. Ranges are written as negated comparisons so that a NaN
    // fails them too.
    if (!(bar.height > 0.0f && bar.pixelsPerUnit > 0.0f && std::isfinite(bar.length()))) {
        why << "the bar image has no usable size";
    } else if (layout.bars.empty()) {
        why << "it has no side bars";
    } else if (layout.topLeftBars.empty()) {
        why << "it has no goal-end bars";
    } else if (layout.goalAndPlayerPos.size() != 4) {
        why << "it has " << layout.goalAndPlayerPos.size() << " goal and paddle slots, not 4";
    } else if (!AllFinite(layout)) {
        why << "a value is not a finite number";
    } else if (!(GoalLineY(layout) >= kMinGoalLine && GoalLineY(layout) <= kMaxGoalLine)) {
        why << "its goal line lies at y " << GoalLineY(layout) << ", not " << kMinGoalLine << " to "
            << kMaxGoalLine << " above the centre line";
    } else if (!(layout.topLeftBarSize.y > 0.0f && layout.topLeftBarSize.y <= 10.0f)) {
        why << "its goal-end bars are scaled by " << layout.topLeftBarSize.y << ", not 0 to 10";
    } else if (!(std::fabs(layout.borderColliderOffset.x) <= 1.0f &&
                 std::fabs(layout.borderColliderOffset.y) <= 1.0f)) {
        why << "its border collider offset reaches beyond 1 unit";
    }
    if (why.tellp() > 0) return why.str();

    const Points points = Outline(layout, bar);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Equal heights are refused as well: a level segment has slope 0, and LineComponentX
        // divides by the slope.
        if (i > 0 && !(points[i].y < points[i - 1].y)) {
            why << "outline point " << i << " at height " << points[i].y
                << " does not lie below point " << i - 1 << " at " << points[i - 1].y;
            return why.str();
        }
        if (!(points[i].x <= -kMinHalfWidth && points[i].x >= -kMaxHalfWidth)) {
            why << "outline point " << i << " at x " << points[i].x << " leaves the table of "
                << kMinHalfWidth << " to " << kMaxHalfWidth << " units of half-width";
            return why.str();
        }
    }
    const float mouth = GoalMouthHalfWidth(layout, bar);
    // The mouth must be narrower than the table at the outline's first point, otherwise no
    // goal-end wall would remain beside it.
    if (!(mouth >= kMinMouthHalfWidth && mouth < -points.front().x)) {
        why << "its goal mouth is " << 2.0f * mouth << " wide, not " << 2.0f * kMinMouthHalfWidth
            << " up to the table's width at the goal line";
        return why.str();
    }
    return CheckSlots(layout);
}

engine::Vector2 ArenaGeometry::CellValue(int column, int row, const engine::Camera& camera,
                                         const Points& points, const Points& mc, float goalLineY) {
    const engine::Vector3 world =
        camera.ScreenToWorldPoint({static_cast<float>(column), static_cast<float>(row), 0.0f});
    // The outline is looked up at the unclamped y; FillGridRows does the same, which keeps the two
    // fillers' results equal.
    const float outlineX = OutlineX(world.y, points, mc);
    return {GridX(world.x, outlineX), GridY(world.y, goalLineY)};
}

GridCursor ArenaGeometry::FillGridCellByCell(Points& dict, GridSize size, GridCursor from,
                                             const engine::Camera& camera, const Points& points,
                                             const Points& mc, float goalLineY,
                                             const Budget& budgetSpent) {
    const GridCursor at = Prepare(dict, size, from);
    if (at.complete) return at;
    // Walk announces each column before its cells, and this variable carries it into the cell
    // function, which is given only the row.
    int column = 0;
    return Walk(
        dict, size, at, budgetSpent, [&](int j) { column = j; },
        [&](int i) { return CellValue(column, i, camera, points, mc, goalLineY); });
}

GridCursor ArenaGeometry::FillGridRows(Points& dict, GridSize size, GridCursor from,
                                       const engine::Camera& camera, const Points& points,
                                       const Points& mc, float goalLineY,
                                       const Budget& budgetSpent) {
    const GridCursor at = Prepare(dict, size, from);
    if (at.complete) return at;

    // A row's world y does not depend on the column, so neither does the outline's x there.
    // The camera's y ignores the pixel's column and its x the row: same call, same bits.
    std::vector<float> rowOutlineX(static_cast<std::size_t>(size.rows()));
    // Both row tables are rebuilt in full on every call, also when resuming in the middle of the
    // grid, so a very small budget repeats this work often.
    std::vector<float> rowGridY(static_cast<std::size_t>(size.rows()));
    for (int i = 0; i <= size.halfHeight; ++i) {
        const float y = camera.ScreenToWorldPoint({0.0f, static_cast<float>(i), 0.0f}).y;
        rowOutlineX[static_cast<std::size_t>(i)] = OutlineX(y, points, mc);
        rowGridY[static_cast<std::size_t>(i)] = GridY(y, goalLineY);
    }
    float x = 0.0f;
    return Walk(
        dict, size, at, budgetSpent,
        [&](int j) {
            x = camera.ScreenToWorldPoint({static_cast<float>(j), 0.0f, 0.0f}).x;
        },
        [&](int i) {
            const std::size_t r = static_cast<std::size_t>(i);
            return Vector2{GridX(x, rowOutlineX[r]), rowGridY[r]};
        });
}

// After a previous frame of 0.0167 s, 16 ms is not yet enough and 17 ms is. A previous frame of 0
// s counts as spent at once.
bool ArenaGeometry::FrameBudgetSpent(long long elapsedWholeMilliseconds,
                                     float previousFrameSeconds) {
    // Real division: whole milliseconds divided as integers would read 0 s for a whole second.
    return static_cast<double>(elapsedWholeMilliseconds) / 1000.0 >=
           static_cast<double>(previousFrameSeconds);
}

float ArenaGeometry::FillProgress(GridCursor at, GridSize size) {
    if (at.complete) return 1.0f;
    const double total = static_cast<double>(size.cellCount());
    // Finished columns count in full, plus the rows before the cursor: column 3, row 10 with 20
    // rows per column is 70 cells, or 0.35 of 200.
    const double done = static_cast<double>(at.column) * size.rows() + at.row;
    return static_cast<float>(std::clamp(done / total, 0.0, 1.0));
}

}  // namespace game
