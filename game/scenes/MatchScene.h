#pragma once

namespace engine {
class Scene;
}

namespace game {

// Scenes 2 ("main": free play and levels) and 3 (cup match): the table, puck, paddles, AI,
// goals, goalkeepers, stall zones, effects and the match screens, wired to each other.
void BuildMatchScene(engine::Scene& scene);

}  // namespace game
