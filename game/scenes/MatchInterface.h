#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UiManager;
struct MatchTuning;

// What the match overlay hands to the score keeper, the clock and the arena generator.
struct MatchInterface {
    engine::ObjectRef loadingPanel;
    engine::Ref<engine::Image> loadingFill;
    engine::Ref<engine::Text> aiScore;
    engine::Ref<engine::Text> playerScore;
    engine::Ref<engine::Text> clock;
    engine::Ref<engine::Text> countDown;  // its parent is the countdown panel
    engine::Ref<engine::Text> headline;   // "GET READY", "EXTRA TIME", "KNOCKOUT"
    engine::Ref<engine::Text> maxScore;
    engine::ObjectRef pauseButton;
    engine::ObjectRef canvasCup;
    engine::ObjectRef powerupEffectScreen;  // the power-ups' banners
};

// Builds the overlay, pause and result panels of a match scene and wires them to the UiManager.
MatchInterface BuildMatchInterface(UiManager& ui, const MatchTuning& tuning);

}  // namespace game
