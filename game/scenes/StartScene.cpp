/*
 * Builds the start scene from one object that carries the PerformanceMonitor component.
 */
#include "game/scenes/StartScene.h"

#include "engine/core/Scene.h"
#include "game/screens/PerformanceMonitor.h"

namespace game {

void BuildStartScene(engine::Scene& scene) {
    scene.CreateGameObject("PerformanceMonitor")->AddComponent<PerformanceMonitor>();
}

}  // namespace game
