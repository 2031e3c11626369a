/*
 * Turns the layout JSON into a list of arena layouts that holds at least one entry, so a lookup
 * can clamp any index to something playable. Both readers parse to a JSON object and meet in
 * FromJson, or in Unreadable when parsing fails. FromJson settles the bar image first, because
 * each layout is then checked against it and the built-in layout is scaled to it. A rejected
 * layout is replaced in its own position rather than dropped.
 */
#include "game/arena/MapDataLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/storage/JsonFieldReport.h"
#include "game/arena/ArenaGeometry.h"

namespace game {
namespace {

using Json = engine::json_detail::Json;

constexpr float kFallbackWallX = -4.2f;
constexpr float kFallbackGoalLine = 8.0f;
constexpr float kFallbackGoalBarLength = 0.9f;  // world units, whatever the bar image

// One line per field the file lacks or gives in the wrong kind; `consequence` says what the
// game uses instead.
void LogProblems(const engine::JsonFieldReport& report, const std::string& source,
                 const char* consequence) {
    for (const auto& problem : report.problems()) {
        engine::Log::Error("MapDataLibrary: ", source, ": \"", problem.field, "\" ", problem.what,
                           "; ", consequence);
    }
}

// Every bar is drawn from this image and every outline computed from it: sizes far outside
// these make tables of absurd proportions or textures nobody can allocate.
struct Limit {
    // The name shown in the log message; for the two derived rows it describes the quotient
    // instead of a JSON field.
    const char* field;
    float value, low, high;
};

// Returns an empty string when every limit holds, otherwise the text for the first row that fails.
// The quotient rows catch images whose separate numbers pass: width 200 at 100 pixels per unit is
// allowed by the first and third rows, but its thickness of 2 exceeds 0.5.
std::string CheckBarSprite(const BarSpriteMetrics& bar) {
    const Limit limits[] = {
        {"barSprite.width", bar.width, 1.0f, 256.0f},
        {"barSprite.height", bar.height, 8.0f, 1024.0f},
        {"barSprite.pixelsPerUnit", bar.pixelsPerUnit, 10.0f, 1000.0f},
        {"barSprite length (height / pixelsPerUnit)", bar.length(), 0.3f, 4.0f},
        {"barSprite thickness (width / pixelsPerUnit)", bar.width / bar.pixelsPerUnit, 0.01f, 0.5f},
    };
    for (const Limit& limit : limits) {
        // Written as a negated "inside" test so that NaN, which fails every comparison, is
        // rejected too.
        if (!(limit.value >= limit.low && limit.value <= limit.high)) {
            std::ostringstream why;
            why << "\"" << limit.field << "\" is " << limit.value << ", outside " << limit.low
                << " to " << limit.high;
            return why.str();
        }
    }
    return {};
}

}  // namespace

// Starts with one layout, so Get has a valid range even when nothing could be read.
MapDataLibrary::MapDataLibrary() : layouts_{FallbackLayout()} {}

MapData MapDataLibrary::FallbackLayout(const BarSpriteMetrics& bar) {
    MapData layout;
    // Upright bars give the same outline x whatever the bar image; falling centres keep the
    // heights falling for any bar length.
    for (float y : {7.4f, 6.2f, 5.0f, 3.8f, 2.6f, 1.4f, 0.6f}) {
        layout.bars.push_back({{kFallbackWallX, y, 0.0f}, 0.0f});
    }
    // Centres 0.9 apart with bars 0.9 long meet end to end: they cover x from -4.3 to -1.6.
    // Mirrored in x, that leaves a mouth from -1.6 to 1.6.
    for (float x : {-3.85f, -2.95f, -2.05f}) {
        layout.topLeftBars.push_back({{x, kFallbackGoalLine, 0.0f}, 90.0f});
    }
    // Scaled to one length in the world, so the goal end is closed and the mouth as wide
    // with any bar image.
    layout.topLeftBarSize = {1.0f, kFallbackGoalBarLength / bar.length(), 1.0f};
    // Each pair is the goal height, then the paddle height, in slot order.
    layout.goalAndPlayerPos = {{-8.3f, -6.4f}, {8.3f, 6.4f}, {8.3f, 6.4f}, {8.0f, 0.0f}};
    return layout;
}

MapDataLibrary MapDataLibrary::Load(const std::string& relativePath) {
    const std::string path = engine::Resources::DataPath(relativePath);
    std::string why;
    const std::optional<Json> json = engine::JsonUtility::ReadObjectFile(path, why);
    return json ? FromJson(*json, path) : Unreadable(path, why);
}

MapDataLibrary MapDataLibrary::FromText(const std::string& text, const std::string& source) {
    std::string why;
    const std::optional<Json> json = engine::JsonUtility::ParseObject(text, why);
    return json ? FromJson(*json, source) : Unreadable(source, why);
}

MapDataLibrary MapDataLibrary::Unreadable(const std::string& source, const std::string& why) {
    engine::Log::Error("MapDataLibrary: ", source, " ", why,
                       "; every match is played on the built-in layout");
    return MapDataLibrary();
}

MapDataLibrary MapDataLibrary::FromJson(const Json& json, const std::string& source) {
    MapDataLibrary library;
    {
        // Read into a local first, so a partly read bar image never reaches the library: it is
        // taken whole or not at all.
        BarSpriteMetrics read;
        engine::JsonFieldReport report;
        {
            engine::JsonFieldReport::Step step("barSprite");
            const auto sprite = json.find("barSprite");
            if (sprite == json.end()) {
                engine::JsonFieldReport::Note("is missing");
            } else {
                engine::JsonUtility::Read(*sprite, read);
            }
        }
        const std::string problem = CheckBarSprite(read);
        // Both tests are needed: a missing field leaves a default that may pass the range check,
        // and a field of the right kind may still be out of range.
        if (report.problems().empty() && problem.empty()) {
            library.barSprite_ = read;
        } else {
            LogProblems(report, source, "using the built-in bar image");
            if (!problem.empty()) {
                engine::Log::Error("MapDataLibrary: ", source, ": ", problem,
                                   "; using the built-in bar image");
            }
        }
    }
    // Rebuilt because the goal-bar scale depends on the bar length just settled.
    library.layouts_ = {FallbackLayout(library.barSprite_)};

    const auto layouts = json.find("layouts");
    if (layouts == json.end() || !layouts->is_array() || layouts->empty()) {
        engine::Log::Error("MapDataLibrary: ", source,
                           " has no \"layouts\" array; every match is played on the built-in "
                           "layout");
        return library;
    }

    library.layouts_.clear();
    // Means only that a layouts array was found; it stays false even if each entry is replaced
    // below.
    library.usingFallback_ = false;
    for (std::size_t i = 0; i < layouts->size(); ++i) {
        // A fresh object for each entry, so fields absent here take the defaults and not the
        // previous layout's values.
        MapData layout;
        std::string problem;
        {
            engine::JsonFieldReport report;
            engine::JsonFieldReport::Step list("layouts");
            engine::JsonFieldReport::Step element(i);
            const bool object = engine::json_detail::FromValue((*layouts)[i], layout);
            // A missing field does not reject a layout by itself; the check judges the result with
            // the defaults filled in.
            problem = object ? ArenaGeometry::CheckLayout(layout, library.barSprite_)
                             : "it is not a JSON object";
            if (object) LogProblems(report, source, "its built-in value is used");
        }
        if (!problem.empty()) {
            // The others keep their places, so layout numbers still mean the same tables.
            engine::Log::Error("MapDataLibrary: layout ", i, " of ", source, " is not playable (",
                               problem, "); the built-in layout stands in for it");
            layout = FallbackLayout(library.barSprite_);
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
        // With 15 layouts, index 20 gives 14 and index -3 gives 0.
        const int used = std::clamp(index, 0, last);
        engine::Log::Warning("MapDataLibrary: there is no layout ", index, "; using layout ", used);
        return layouts_[static_cast<std::size_t>(used)];
    }
    return layouts_[static_cast<std::size_t>(index)];
}

}  // namespace game
