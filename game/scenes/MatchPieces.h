#pragma once

namespace engine {
class GameObject;
class Rigidbody2D;
class Scene;
}  // namespace engine

namespace game {

class PuckScript;
struct MatchStage;
struct MatchTable;
struct MatchTuning;
struct TablePlan;

// The paddles and the puck, with what the score keeper and the arena generator need of them.
struct MatchPieces {
    engine::GameObject* red = nullptr;   // the player's paddle
    engine::GameObject* blue = nullptr;  // the opponent's, driven by the AI or a second player
    engine::GameObject* puck = nullptr;
    engine::GameObject* puckSkins = nullptr;  // "PuckCollection"
    PuckScript* puckScript = nullptr;
    engine::Rigidbody2D* puckBody = nullptr;
    // The goal celebrations, which the arena generator moves to the goal mouths.
    engine::GameObject* goalBlue = nullptr;
    engine::GameObject* goalRed = nullptr;
};

MatchPieces BuildPaddlesAndPuck(engine::Scene& scene, const MatchTuning& tuning,
                                const TablePlan& plan, const MatchTable& table,
                                const MatchStage& stage);
// The fingers' controller, which moves both paddles.
void BuildPlayerController(const MatchPieces& pieces);

}  // namespace game
