#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/arena/BarSpriteMetrics.h"
#include "game/arena/GridCursor.h"
#include "game/arena/GridSize.h"
#include "game/arena/MapData.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

// The table's geometry, free of scene objects: outline, line coefficients and the lookup grid
// that turns a screen pixel into the nearest legal table point.
class ArenaGeometry {
public:
    ArenaGeometry() = delete;

    using Points = std::vector<engine::Vector2>;
    // Asked after every written cell; true stops the fill there.
    using Budget = std::function<bool()>;

    // A paddle (about 1.2 across) must be able to pass the puck (0.8) anywhere on the table.
    static constexpr float kMinHalfWidth = 2.5f;
    // Beyond this the table no longer fits a phone's screen in any sensible size.
    static constexpr float kMaxHalfWidth = 8.0f;
    // Goal lines lie this far from the centre line: room for both paddles' boxes and a serve.
    static constexpr float kMinGoalLine = 5.0f;
    static constexpr float kMaxGoalLine = 12.0f;
    // The narrowest goal mouth: the largest puck (1.0 across) passes a goalkeeper (1.6) at
    // the end of its patrol.
    static constexpr float kMinMouthHalfWidth = 1.2f;

    // bars.size() + 1 points: point i from side bar i, the last one on the centre line.
    static Points Outline(const MapData& layout, const BarSpriteMetrics& bar);
    // (m, c) of y = m x + c per segment; a vertical segment has an infinite m.
    static Points LineCoefficients(const Points& points);
    // x of segment i at height |y|; 0 outside the heights the segment answers for.
    static float LineComponentX(float y, int i, const Points& points, const Points& mc);
    // The outline's x at height |y|: the sum over every segment.
    static float OutlineX(float y, const Points& points, const Points& mc);

    // The goal line's height: the y of the first goal-end bar (0 when there is none).
    static float GoalLineY(const MapData& layout);
    // Half the opening between the innermost goal-end bars.
    static float GoalMouthHalfWidth(const MapData& layout, const BarSpriteMetrics& bar);
    // Why the layout cannot be played on, or empty when it can.
    static std::string CheckLayout(const MapData& layout, const BarSpriteMetrics& bar);

    // The legal table point (x <= 0, y <= 0) for the screen pixel (column, row).
    static engine::Vector2 CellValue(int column, int row, const engine::Camera& camera,
                                     const Points& points, const Points& mc, float goalLineY);

    // Both fillers write the same bits and walk in the same order, from `from` on, at least one
    // cell per call; they return where to resume. A grid of the wrong size is refilled from
    // its first cell.
    static GridCursor FillGridCellByCell(Points& dict, GridSize size, GridCursor from,
                                         const engine::Camera& camera, const Points& points,
                                         const Points& mc, float goalLineY,
                                         const Budget& budgetSpent = {});
    // Computes the outline's x once per row instead of once per cell.
    static GridCursor FillGridRows(Points& dict, GridSize size, GridCursor from,
                                   const engine::Camera& camera, const Points& points,
                                   const Points& mc, float goalLineY,
                                   const Budget& budgetSpent = {});

    // The per-frame budget rule: elapsed whole milliseconds, in seconds, reach the last frame.
    static bool FrameBudgetSpent(long long elapsedWholeMilliseconds, float previousFrameSeconds);
    // Share of the grid already written, 0..1.
    static float FillProgress(GridCursor at, GridSize size);
};

}  // namespace game
