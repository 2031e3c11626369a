#pragma once

namespace engine {
class Scene;
}

namespace game {

// Scene 1, "menu": the canvas of panels, the menu controller, the translator and the sounds.
void BuildMenuScene(engine::Scene& scene);

}  // namespace game
