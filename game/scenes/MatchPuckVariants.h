#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct MatchTuning;

// The puck's "PuckCollection": one child per row of the variant table (data/match/pucks.json),
// each with its pictures, its turning parts and its variant behaviour. Only the first is shown;
// the puck chooses which one plays.
engine::GameObject* BuildPuckVariants(engine::Scene& scene, engine::GameObject& puck,
                                      const MatchTuning& tuning);

}  // namespace game
