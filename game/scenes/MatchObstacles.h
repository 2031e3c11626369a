#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct MatchTuning;
struct TablePlan;

// The obstacle templates the arena generator copies, in the order of its `mapFeaturePrefabs`.
struct MatchObstacles {
    engine::GameObject* circle = nullptr;
    engine::GameObject* stick = nullptr;
    engine::GameObject* portal = nullptr;
};

// A glowing circle, a spinning stick and a portal.
MatchObstacles BuildObstacleTemplates(engine::Scene& scene, const MatchTuning& tuning);
// The goalkeepers that patrol in front of the goals in later levels and in cup finals; returns
// the object carrying the opponent's keeper's patrol, which the arena generator places.
engine::GameObject* BuildGoalKeepers(const MatchTuning& tuning, const TablePlan& plan);

}  // namespace game
