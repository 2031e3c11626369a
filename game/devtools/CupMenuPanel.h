#pragma once

#include <string>

namespace game {

class MenuManager;

// For --panel: opens a cup panel as the player would reach it, with a cup chosen (the first one
// open) and, for the group table and the flags before a match, a run of it (created with the
// first team of the list and stored, when the cup has none). False for any other panel.
bool OpenCupMenuPanel(MenuManager& menu, const std::string& panel);

}  // namespace game
