#pragma once

#include <cstddef>

namespace game {

// Extent of the screen-to-table lookup grid: the lower-left quarter of the screen in pixels,
// (halfWidth + 1) columns of (halfHeight + 1) rows, stored column by column.
struct GridSize {
    int halfWidth = 0;
    int halfHeight = 0;

    // floor(width * 0.5) and floor(height * 0.5), as the grid's reader computes them.
    static GridSize ForScreen(int screenWidth, int screenHeight) {
        return {screenWidth > 0 ? screenWidth / 2 : 0, screenHeight > 0 ? screenHeight / 2 : 0};
    }

    int columns() const { return halfWidth + 1; }
    int rows() const { return halfHeight + 1; }
    std::size_t cellCount() const {
        return static_cast<std::size_t>(columns()) * static_cast<std::size_t>(rows());
    }
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows()) +
               static_cast<std::size_t>(row);
    }

    bool operator==(const GridSize&) const = default;
};

}  // namespace game
