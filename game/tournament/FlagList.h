#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// The national teams of the cups: one PNG per team under data/flags/<cup>/<team>.png.
namespace game::FlagList {

// The team list of a cup by its name ("African Cup" .. "European Cup": that folder of data/flags/;
// "World Cup": every folder), one entry per name (a name in two folders appears once), sorted by
// name; stable across runs (stored team ids are positions in it). A folder or PNG that cannot be
// read is logged and left out, so callers check the length against the cup's team count.
const std::vector<std::string>& TeamNames(const std::string& cupName);
// GameValues.flagSprites = the sprites of that list, in the same order (loaded once, then cached).
void LoadFlags(const std::string& cupName);
// One flag's sprite by team name (for panels showing a team outside the current list); null when
// unknown.
std::shared_ptr<engine::Sprite> FlagSprite(const std::string& teamName);

}  // namespace game::FlagList
