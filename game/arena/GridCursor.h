#pragma once

namespace game {

// Where a lookup-grid fill goes on: the next cell to compute, walking column by column.
struct GridCursor {
    int column = 0;
    int row = 0;
    bool complete = false;  // every cell is written; column and row are past the end

    bool operator==(const GridCursor&) const = default;
};

}  // namespace game
