#pragma once

#include <string>
#include <vector>

#include "game/arena/BarSpriteMetrics.h"
#include "game/arena/MapData.h"

namespace game {

// The arena layouts shipped in data/maps/layouts.json, with the bar image they are built from.
// A damaged file never stops a match: what cannot be read is logged and replaced by a
// built-in layout.
class MapDataLibrary {
public:
    static constexpr const char* kLayoutsPath = "maps/layouts.json";
    static constexpr int kExpectedCount = 15;

    // Reads a data file (path relative to the data directory).
    static MapDataLibrary Load(const std::string& relativePath = kLayoutsPath);
    // Reads text already loaded; `source` names it in log lines.
    static MapDataLibrary FromText(const std::string& text, const std::string& source);
    // A plain straight-walled table, playable with any bar image.
    static MapData FallbackLayout();

    // Layout `index`; an index out of range is logged and clamped to the nearest layout.
    const MapData& Get(int index) const;
    int count() const { return static_cast<int>(layouts_.size()); }
    const BarSpriteMetrics& barSprite() const { return barSprite_; }
    // True when the file gave no layouts at all and only the built-in one is there.
    bool usingFallback() const { return usingFallback_; }

private:
    MapDataLibrary();

    BarSpriteMetrics barSprite_;
    std::vector<MapData> layouts_;
    bool usingFallback_ = true;
};

}  // namespace game
