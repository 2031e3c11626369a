/*
 * Opens a scene through the loader registered in the game context, or through the engine when none
 * is.
 */
#include "game/state/SceneLoader.h"

#include "engine/core/SceneManager.h"
#include "game/state/GameContext.h"

namespace game {

void SceneLoader::Open(int buildIndex) {
    if (SceneLoader* loader = gameContext.sceneLoader) {
        loader->LoadScene(buildIndex);
    } else {
        engine::SceneManager::LoadScene(buildIndex);
    }
}

}  // namespace game
