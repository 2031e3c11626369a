#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/storage/JsonUtility.h"
#include "game/scenes/MenuSceneTuning.h"

namespace game {

class MenuManager;

// The cup screens' scene values, read from data/menu/cupmenu.json.
struct CupMenuTuning {
    int teamColumns = 3;                       // the team choice: a grid of flag cards that scrolls
    engine::Vector2 teamCell{300.0f, 320.0f};  // taller than wide: a card, not a pill
    engine::Vector2 teamSpacing{50.0f, 26.0f};
    float rowHeight = 170.0f;  // one team of the group table
    float flagHeight = 100.0f;
    float highlightLowerLimit = 1.5f;  // never dark: the player's flag always glows a little
    float highlightUpperLimit = 4.0f;
    float blurAmount = 0.2f;
    float showFlagHeight = 380.0f;  // the two flags before a cup match

    static CupMenuTuning Load();
};

NEON_JSON_RECORD(CupMenuTuning, teamColumns, teamCell, teamSpacing, rowHeight, flagHeight,
                 highlightLowerLimit, highlightUpperLimit, blurAmount, showFlagHeight);

// The cup entry of the main panel's column, at height y: the cup button with its lock.
void BuildLeagueButton(engine::GameObject& mainPanel, MenuManager& menu,
                       const MenuSceneTuning& tuning, float y);
// The cup menu, the locked-cup message, the team choice, the cup's status, the group table and
// the flags before a cup match; each sets its field on the menu.
void BuildCupMenuPanels(engine::GameObject& canvas, MenuManager& menu,
                        const MenuSceneTuning& tuning);

}  // namespace game
