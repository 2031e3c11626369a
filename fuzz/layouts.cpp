// The arena layouts of data/maps: whatever the file holds, every layout the library hands out
// passes the generator's checks, an unreadable file is logged, and the layouts read are
// written in the file's form and read back equal.
#include "FuzzSupport.h"

#include "engine/storage/JsonUtility.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapDataLibrary.h"

using engine::json_detail::Json;
using game::MapDataLibrary;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    fuzz::Journal journal;
    const MapDataLibrary library = MapDataLibrary::FromText(text, "fuzzed layouts");
    FUZZ_CHECK(library.count() >= 1, "there is always a layout to play");
    if (library.usingFallback()) FUZZ_CHECK(journal.LoggedProblem(), "no layouts is logged");
    Json layouts = Json::array();
    for (int i = 0; i < library.count(); ++i) {
        FUZZ_CHECK(game::ArenaGeometry::CheckLayout(library.Get(i), library.barSprite()).empty(),
                   "every layout handed out is playable");
        layouts.push_back(engine::json_detail::ToValue(library.Get(i)));
    }
    if (library.usingFallback()) return 0;
    Json file = Json::object();
    file["barSprite"] = engine::json_detail::ToValue(library.barSprite());
    file["layouts"] = std::move(layouts);
    fuzz::Journal again;
    const MapDataLibrary back =
        MapDataLibrary::FromText(engine::JsonUtility::Dump(file, true), "written layouts");
    FUZZ_CHECK(back.count() == library.count(), "the layouts read back are as many");
    for (int i = 0; i < library.count(); ++i) {
        FUZZ_CHECK(back.Get(i) == library.Get(i), "a layout reads back as it was written");
    }
    return 0;
}
