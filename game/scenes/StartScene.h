#pragma once

namespace engine {
class Scene;
}

namespace game {

// Scene 0: holds only the persistent scene loader.
void BuildStartScene(engine::Scene& scene);

}  // namespace game
