#pragma once

namespace game {

// Build indices of the four scenes; the menu reaches the match scenes as its own index + 1
// and + 2, so this order is fixed.
enum SceneIndex { kStartScene = 0, kMenuScene = 1, kMatchScene = 2, kCupMatchScene = 3 };

// Registers the four scene builders with the scene manager.
void RegisterScenes();

}  // namespace game
