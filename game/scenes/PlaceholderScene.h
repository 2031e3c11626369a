#pragma once

namespace engine {
class Scene;
}

namespace game {

// Stands in for a scene whose screens are not built yet: one object carrying the scene's
// name, and nothing that pretends to play.
void BuildPlaceholderScene(engine::Scene& scene);

}  // namespace game
