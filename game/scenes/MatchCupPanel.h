#pragma once

#include "engine/core/GameObject.h"

namespace game {

class UiManager;
struct MatchTuning;

// The cup's side of a match scene's screens: the cup-won panel ("CanvasCup", hidden until the
// final is won) and, in a cup match, the result panel dressed for the cup: both teams' flags
// beside the score, the round's name, no coins.
engine::GameObject* BuildCupPanels(UiManager& ui, const MatchTuning& tuning);

}  // namespace game
