#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/art/ArtMetrics.h"
#include "game/art/TableOutline.h"

namespace game {

// The table area as an opaque white shape: the quarter outline mirrored into four quarters
// and closed by the goal lines. The image is centred on the table centre and spans exactly
// the table's bounds, so its world size is the table's size.
class TableMaskArt {
public:
    // quarterOutline: upper-left quarter points (x <= 0) from the goal end to the centre line.
    static std::shared_ptr<engine::Sprite> MakeTableMask(
        const std::vector<engine::Vector2>& quarterOutline, float goalLineY,
        float pixelsPerUnit = ArtMetrics::kTablePixelsPerUnit);
    // The closed outline of the whole table in world units, from the top of the centre line.
    static std::vector<engine::Vector2> FullOutline(
        const std::vector<engine::Vector2>& quarterOutline, float goalLineY);
    // "Maps/mask-N": the mask of layout N, as ArtLibrary registers it.
    static std::string Path(int layout);
    // The mask of one layout, its sprite named `name`.
    static std::shared_ptr<engine::Sprite> Make(const TableOutline& outline,
                                                const std::string& name);
    // The mask follows the layout's outline, which the data may change without a new art
    // version: the outline's numbers are the cached picture's recipe.
    static std::string Recipe(const TableOutline& outline);
};

}  // namespace game
