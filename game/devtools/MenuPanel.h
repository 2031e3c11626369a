#pragma once

#include <string>

namespace game {

// Starts the game as usual, then opens the menu on the panel of that field name (e.g.
// "settingsVLG") in place of the main panel: for screenshots and for work on one screen.
void StartOnMenuPanel(const std::string& panel);

}  // namespace game
