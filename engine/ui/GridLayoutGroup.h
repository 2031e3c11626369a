#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of cellSize, filled row by row (or column by column) from a corner. The
// constraint fixes the number of columns or rows; Flexible fits as many as the width allows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float minSize(int axis) const override;
    float preferredSize(int axis) const override;

private:
    int Count() const;
    // Columns for the layout input: at least and preferably.
    void ColumnsWanted(int& min, int& preferred) const;
    int RowsWanted() const;
};

}  // namespace engine
