/*
 * Fills the menu's values from JSON, replaces a range that is not positive, then takes the colours
 * from the match's tuning.
 */
#include "game/scenes/MenuSceneTuning.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"

namespace game {

MenuSceneTuning MenuSceneTuning::Load() {
    MenuSceneTuning tuning;
    constexpr const char* kFile = "menu/menu.json";
    engine::DataFile::Read(kFile, tuning, "menu tuning", "the built-in values show instead");
    if (tuning.xpRange <= 0) {
        engine::DataFile::Reject(kFile, "menu tuning",
                                 "xpRange " + std::to_string(tuning.xpRange) + " is not positive",
                                 "using 20");
        tuning.xpRange = 20;
    }
    // The colours are not among the record's JSON fields, so they come from here whatever the menu
    // file holds.
    tuning.colors = MatchTuning::Load().screens.colors;
    return tuning;
}

}  // namespace game
