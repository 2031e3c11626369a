#include "game/scenes/MatchTuning.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace game {

MatchTuning MatchTuning::Load() {
    MatchTuning tuning;
    const auto text = engine::Resources::LoadText("match/tuning.json");
    if (!text || !engine::JsonUtility::FromJsonOverwrite(*text, tuning)) {
        engine::Log::Error("match tuning unreadable; the built-in values play instead");
    }
    if (tuning.barColors.empty()) {
        tuning.barColors.push_back({{0.2f, 0.85f, 1.0f, 1.0f}, {1.0f, 0.25f, 0.4f, 1.0f}});
    }
    return tuning;
}

}  // namespace game
