/*
 * Derives a table's main measures from its layout's outline and takes the two side colours from
 * the first bar colour entry.
 */
#include "game/scenes/TablePlan.h"

#include <algorithm>
#include <cmath>

#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapData.h"
#include "game/scenes/MatchTuning.h"

namespace game {

TablePlan TablePlan::Of(const MapData& layout, const BarSpriteMetrics& barSprite,
                        const MatchTuning& tuning) {
    TablePlan plan;
    plan.barSprite = barSprite;
    plan.goalLine = ArenaGeometry::GoalLineY(layout);
    const ArenaGeometry::Points outline = ArenaGeometry::Outline(layout, barSprite);
    // front() needs an outline with at least one point.
    plan.corner = {outline.front().x + layout.borderColliderOffset.x,
                   outline.front().y - layout.borderColliderOffset.y};
    // Takes the farthest point on either side of x = 0: points at -4 and 3.5 raise it to at least
    // 4.
    for (const engine::Vector2 p : outline)
        plan.halfWidth = std::max(plan.halfWidth, std::fabs(p.x));
    plan.mouth = ArenaGeometry::GoalMouthHalfWidth(layout, barSprite);
    plan.red = tuning.barColors.front().playerColor;
    plan.blue = tuning.barColors.front().opponentColor;
    return plan;
}

}  // namespace game
