#include "game/arena/MapDataLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/arena/ArenaGeometry.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kFallbackWallX = -4.2f;
constexpr float kFallbackGoalLine = 8.0f;

}  // namespace

MapDataLibrary::MapDataLibrary() : layouts_{FallbackLayout()} {}

MapData MapDataLibrary::FallbackLayout() {
    MapData layout;
    // Upright bars give the same outline x whatever the bar image; falling centres keep the
    // heights falling for any bar length.
    for (float y : {7.4f, 6.2f, 5.0f, 3.8f, 2.6f, 1.4f, 0.6f}) {
        layout.bars.push_back({{kFallbackWallX, y, 0.0f}, 0.0f});
    }
    for (float x : {-3.85f, -2.95f, -2.05f}) {
        layout.topLeftBars.push_back({{x, kFallbackGoalLine, 0.0f}, 90.0f});
    }
    layout.topLeftBarSize = {1.0f, 0.75f, 1.0f};
    layout.goalAndPlayerPos = {{-8.3f, -6.4f}, {8.3f, 6.4f}, {8.3f, 6.4f}, {8.0f, 0.0f}};
    return layout;
}

MapDataLibrary MapDataLibrary::Load(const std::string& relativePath) {
    const std::optional<std::string> text = engine::Resources::LoadText(relativePath);
    if (!text) {
        engine::Log::Error("MapDataLibrary: cannot read ", relativePath,
                           "; every match is played on the built-in layout");
        return MapDataLibrary();
    }
    return FromText(*text, relativePath);
}

MapDataLibrary MapDataLibrary::FromText(const std::string& text, const std::string& source) {
    MapDataLibrary library;
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("MapDataLibrary: ", source,
                           " is not a JSON object; every match is played on the built-in layout");
        return library;
    }

    const auto sprite = json.find("barSprite");
    if (sprite != json.end() && sprite->is_object()) {
        BarSpriteMetrics read;
        from_json(*sprite, read);
        if (read.width > 0.0f && read.height > 0.0f && read.pixelsPerUnit > 0.0f &&
            std::isfinite(read.length())) {
            library.barSprite_ = read;
        } else {
            engine::Log::Error("MapDataLibrary: ", source,
                               " gives the bar image no usable size; using the built-in one");
        }
    } else {
        engine::Log::Error("MapDataLibrary: ", source,
                           " has no \"barSprite\" object; using the built-in bar image");
    }

    const auto layouts = json.find("layouts");
    if (layouts == json.end() || !layouts->is_array() || layouts->empty()) {
        engine::Log::Error("MapDataLibrary: ", source,
                           " has no \"layouts\" array; every match is played on the built-in "
                           "layout");
        return library;
    }

    library.layouts_.clear();
    library.usingFallback_ = false;
    for (std::size_t i = 0; i < layouts->size(); ++i) {
        const Json& entry = (*layouts)[i];
        MapData layout;
        std::string problem = "it is not a JSON object";
        if (entry.is_object()) {
            from_json(entry, layout);
            problem = ArenaGeometry::CheckLayout(layout, library.barSprite_);
        }
        if (!problem.empty()) {
            // The others keep their places, so layout numbers still mean the same tables.
            engine::Log::Error("MapDataLibrary: layout ", i, " of ", source, " is not playable (",
                               problem, "); the built-in layout stands in for it");
            layout = FallbackLayout();
        }
        library.layouts_.push_back(std::move(layout));
    }
    if (library.count() != kExpectedCount) {
        engine::Log::Warning("MapDataLibrary: ", source, " holds ", library.count(),
                             " layouts; the game has ", kExpectedCount);
    }
    return library;
}

const MapData& MapDataLibrary::Get(int index) const {
    const int last = count() - 1;
    if (index < 0 || index > last) {
        const int used = std::clamp(index, 0, last);
        engine::Log::Warning("MapDataLibrary: there is no layout ", index, "; using layout ", used);
        return layouts_[static_cast<std::size_t>(used)];
    }
    return layouts_[static_cast<std::size_t>(index)];
}

}  // namespace game
