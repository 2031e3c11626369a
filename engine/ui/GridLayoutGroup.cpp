/*
 * Arranges children in a grid of equal cells. The size queries turn the child count and the
 * constraint into columns and rows, and those into a width or height for whoever sizes the group.
 * SetLayout then works out the grid again from the rectangle the group really has and places each
 * child by its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rounds up: 7 children in lines of 3 give 9 / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

int GridLayoutGroup::Count() const {
    return static_cast<int>(rectChildren().size());
}

void GridLayoutGroup::ColumnsWanted(int& min, int& preferred) const {
    const int n = Count();
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            min = preferred = fixed;
            break;
        case Constraint::FixedRowCount:
            min = preferred = CeilDiv(n, fixed);
            break;
        case Constraint::Flexible:
        default:
            min = 1;
            // Aims at a roughly square grid: 7 children have a root of about 2.65, so 3 columns.
            preferred = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            break;
    }
}

int GridLayoutGroup::RowsWanted() const {
    const int n = Count();
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return CeilDiv(n, fixed);
        case Constraint::FixedRowCount:
            return fixed;
        case Constraint::Flexible:
        default: {
            // The row count depends on the current width, so the width must be settled before a
            // height is asked for.
            const float width = rectTransform().rect().width;
            const int columns = std::max(
                1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                               (cellSize.x + spacing.x))));
            return CeilDiv(n, columns);
        }
    }
}

float GridLayoutGroup::minSize(int axis) const {
    if (axis == 0) {
        int min = 0;
        int preferred = 0;
        ColumnsWanted(min, preferred);
        // Each column brings one spacing and the surplus one is taken off: 3 columns of 100 with
        // spacing 10 need 330 - 10 = 320.
        return padding.horizontal() + (cellSize.x + spacing.x) * min - spacing.x;
    }
    return preferredSize(1);
}

float GridLayoutGroup::preferredSize(int axis) const {
    if (axis == 0) {
        int min = 0;
        int preferred = 0;
        ColumnsWanted(min, preferred);
        return padding.horizontal() + (cellSize.x + spacing.x) * preferred - spacing.x;
    }
    return padding.vertical() + (cellSize.y + spacing.y) * RowsWanted() - spacing.y;
}

void GridLayoutGroup::SetLayout() {
    const auto children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Rect r = rectTransform().rect();
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = CeilDiv(n, rows);
    } else {
        // One gap is added to the space because the last cell has none after it: 320 with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a
        // cell that just fits.
        const auto fit = [](float space, float cell, float gap) {
            return cell + gap <= 0.0f ? 1
                                      : std::max(1, static_cast<int>(std::floor(
                                                        (space + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(r.width - padding.horizontal(), cellSize.x, spacing.x);
        rows = fit(r.height - padding.vertical(), cellSize.y, spacing.y);
    }

    // The corner's numeric value is split: an odd one mirrors columns, 2 or more mirrors rows.
    // Reordering the enumerators would change the layout.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perLine = 0;
    int shownColumns = 0;
    int shownRows = 0;
    // perLine is where the children wrap, while the shown counts cover the cells used for
    // alignment. With room for 5 columns but only 2 children, the block is aligned as 2 columns
    // wide.
    if (startAxis == Axis::Horizontal) {
        perLine = columns;
        shownColumns = std::clamp(columns, 1, n);
        shownRows = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        perLine = rows;
        shownRows = std::clamp(rows, 1, n);
        shownColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    const float needX = shownColumns * cellSize.x + (shownColumns - 1) * spacing.x;
    const float needY = shownRows * cellSize.y + (shownRows - 1) * spacing.y;
    const float startX = GetStartOffset(0, needX);
    const float startY = GetStartOffset(1, needY);
    for (int i = 0; i < n; ++i) {
        // With 3 per horizontal line, child 5 lands in column 2 of row 1; mirrored across 3 shown
        // columns, it moves to column 0.
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        if (cornerX == 1) x = shownColumns - 1 - x;
        if (cornerY == 1) y = shownRows - 1 - y;
        SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine
