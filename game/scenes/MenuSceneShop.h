#pragma once

#include "engine/core/GameObject.h"
#include "game/scenes/MenuSceneTuning.h"

namespace game {

class MenuManager;

// The shop panel (shopPanel), which free play shows too (freeplayPanel) for its item choices,
// with the tab set and the next button that the menu's operation leading in gives it.
void BuildShopPanel(engine::GameObject& canvas, MenuManager& menu, const MenuSceneTuning& tuning);

}  // namespace game
