/*
 * Links each scene index to a name and a builder; the main and cup entries share BuildMatchScene,
 * so a change there reaches both.
 */
#include "game/scenes/SceneRegistry.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/MatchScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StartScene.h"

namespace game {

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::Register(kStartScene, "start", BuildStartScene);
    SceneManager::Register(kMenuScene, "menu", BuildMenuScene);
    SceneManager::Register(kMatchScene, "main", BuildMatchScene);
    SceneManager::Register(kCupMatchScene, "cup", BuildMatchScene);
}

}  // namespace game
