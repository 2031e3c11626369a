#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/storage/JsonUtility.h"
#include "game/scenes/MenuSceneTuning.h"

namespace game {

class MenuManager;

// The level panel's scene values, read from data/menu/levels.json.
struct LevelPanelTuning {
    int levelPrice = 90;  // every level costs the same: three first wins
    int columns = 4;      // a page of 4 x 5 buttons, each big enough for a finger on a phone
    int rows = 5;
    int buttonSize = 190;
    engine::Vector2 spacing{240.0f, 236.0f};
    float gridY = 90.0f;
    float pageRowY = -560.0f;
    MenuSceneTuning::ButtonSize achievementRow{900, 128, 14, 44};
    MenuSceneTuning::Pulse highlightPulse{0.12f, 4.0f};

    static LevelPanelTuning Load();
};

NEON_JSON_RECORD(LevelPanelTuning, levelPrice, columns, rows, buttonSize, spacing, gridY, pageRowY,
                 achievementRow, highlightPulse);

// The achievements panel (levelAchievementsParent holds its entries) and the level panel that
// marks their levels; both set their fields on the menu.
void BuildLevelPanels(engine::GameObject& canvas, MenuManager& menu, const MenuSceneTuning& tuning);

}  // namespace game
