#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class ScoreScript;
struct MatchInterface;
struct MatchPieces;
struct MatchStage;
struct TablePlan;

// The power-ups of a match: the pickup, the fire attack and its bolt, the thunder's marker,
// the duration bar (handed to the score keeper, which puts it beside the table)
// and the manager that runs them.
void BuildPowerUps(engine::Scene& scene, const TablePlan& plan, const MatchStage& stage,
                   const MatchPieces& pieces, const MatchInterface& screens, ScoreScript& score);

}  // namespace game
