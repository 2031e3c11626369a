#pragma once

#include "engine/core/GameObject.h"
#include "game/scenes/MenuSceneTuning.h"

namespace game {

class MenuManager;

// The builders of the menu's panels, one per panel; each sets its fields on the menu.
void BuildMainPanel(engine::GameObject& canvas, MenuManager& menu, const MenuSceneTuning& tuning);
void BuildPlayerPanel(engine::GameObject& canvas, MenuManager& menu, const MenuSceneTuning& tuning);
void BuildDifficultyPanel(engine::GameObject& canvas, MenuManager& menu,
                          const MenuSceneTuning& tuning);
void BuildSettingsPanel(engine::GameObject& canvas, MenuManager& menu,
                        const MenuSceneTuning& tuning);
void BuildLanguagePanel(engine::GameObject& canvas, MenuManager& menu,
                        const MenuSceneTuning& tuning);
void BuildEnvironmentsPanel(engine::GameObject& canvas, MenuManager& menu,
                            const MenuSceneTuning& tuning);
void BuildProfilePanel(engine::GameObject& canvas, MenuManager& menu,
                       const MenuSceneTuning& tuning);
// The advertisement's loading panel: shown only when asked.
void BuildNoticePanels(engine::GameObject& canvas, MenuManager& menu,
                       const MenuSceneTuning& tuning);

}  // namespace game
