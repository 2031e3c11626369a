#include "game/scenes/SceneRegistry.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/MatchScene.h"
#include "game/scenes/PlaceholderScene.h"
#include "game/scenes/StartScene.h"

namespace game {

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::Register(kStartScene, "start", BuildStartScene);
    SceneManager::Register(kMenuScene, "menu", BuildPlaceholderScene);
    SceneManager::Register(kMatchScene, "main", BuildMatchScene);
    SceneManager::Register(kCupMatchScene, "cup", BuildMatchScene);
}

}  // namespace game
