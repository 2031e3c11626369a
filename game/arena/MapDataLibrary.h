#pragma once

#include <string>
#include <vector>

#include "game/arena/BarSpriteMetrics.h"
#include "game/arena/MapData.h"

namespace game {

// The arena layouts shipped in data/maps/layouts.json, with the bar image they are built from.
// A damaged file never stops a match: a file that cannot be read, a field missing or of the
// wrong kind, a bar image out of range, a layout the generator's rules reject (ArenaGeometry::
// CheckLayout) are each logged with the file and the field, and built-in values stand in.
class MapDataLibrary {
public:
    static constexpr const char* kLayoutsPath = "maps/layouts.json";
    static constexpr int kExpectedCount = 15;

    // Reads a data file (path relative to the data directory).
    static MapDataLibrary Load(const std::string& relativePath = kLayoutsPath);
    // Reads text already loaded; `source` names it in log lines.
    static MapDataLibrary FromText(const std::string& text, const std::string& source);
    // A plain straight-walled table, playable with any bar image the library accepts.
    static MapData FallbackLayout(const BarSpriteMetrics& bar = {});

    // Layout `index`; an index out of range is logged and clamped to the nearest layout.
    const MapData& Get(int index) const;
    int count() const { return static_cast<int>(layouts_.size()); }
    const BarSpriteMetrics& barSprite() const { return barSprite_; }
    // True when the file gave no layouts at all and only the built-in one is there.
    bool usingFallback() const { return usingFallback_; }

private:
    MapDataLibrary();
    static MapDataLibrary Unreadable(const std::string& source, const std::string& why);
    static MapDataLibrary FromJson(const engine::json_detail::Json& json,
                                   const std::string& source);

    BarSpriteMetrics barSprite_;
    std::vector<MapData> layouts_;
    bool usingFallback_ = true;
};

}  // namespace game
