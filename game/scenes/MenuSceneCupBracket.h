#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/JsonUtility.h"
#include "game/scenes/MenuSceneTuning.h"

namespace game {

class MenuManager;

// The knockout fixtures' scene values, read from data/menu/cupbracket.json. The bracket is laid
// out for a phone held upright: each round a row, the top half above the trophy, the bottom half
// below it; canvas units from the panel's centre.
struct CupBracketTuning {
    int bracketWidth = 980;
    std::vector<float> worldCupRows{610.0f, 450.0f, 295.0f, 140.0f};  // a row per round
    std::vector<float> continentalRows{570.0f, 375.0f, 165.0f};
    // Of the room a slot has in its row: the player's flag, drawn half as large again, still
    // clears its neighbours and the screen's edge.
    float flagFill = 0.78f;
    float maxFlagWidth = 180.0f;
    float flagAspect = 0.667f;  // height : width
    float worldCupTrophy = 150.0f;
    float continentalTrophy = 220.0f;
    float lineWidth = 26.0f;
    float titleY = 900.0f;
    float playY = -770.0f;

    static CupBracketTuning Load();
};

NEON_JSON_RECORD(CupBracketTuning, bracketWidth, worldCupRows, continentalRows, flagFill,
                 maxFlagWidth, flagAspect, worldCupTrophy, continentalTrophy, lineWidth, titleY,
                 playY);

// leagueFixture (quarter-finals to the final) and worldCupFixture (from the round of 16).
void BuildCupBracketPanels(engine::GameObject& canvas, MenuManager& menu,
                           const MenuSceneTuning& tuning);

}  // namespace game
