/*
 * Gives a scene a single object named after it and logs that it is a placeholder.
 */
#include "game/scenes/PlaceholderScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

void BuildPlaceholderScene(engine::Scene& scene) {
    scene.CreateGameObject("Placeholder " + scene.name());
    engine::Log::Info("scene \"", scene.name(), "\" is a placeholder");
}

}  // namespace game
