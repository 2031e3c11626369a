#include "game/scenes/MenuSceneTuning.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace game {

MenuSceneTuning MenuSceneTuning::Load() {
    MenuSceneTuning tuning;
    const auto text = engine::Resources::LoadText("menu/menu.json");
    if (!text || !engine::JsonUtility::FromJsonOverwrite(*text, tuning)) {
        engine::Log::Error("menu tuning unreadable; the built-in values show instead");
    }
    if (tuning.xpRange <= 0) {
        engine::Log::Warning("menu tuning: xpRange ", tuning.xpRange, " is not positive; using 20");
        tuning.xpRange = 20;
    }
    tuning.colors = MatchTuning::Load().screens.colors;
    return tuning;
}

}  // namespace game
