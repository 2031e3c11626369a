#pragma once

#include <array>

namespace engine {
class GameObject;
class Rigidbody2D;
class Scene;
}  // namespace engine

namespace game {

struct MatchTuning;
struct TablePlan;

// The table's fixed parts that the paddles, the puck and the arena generator are wired to.
struct MatchTable {
    engine::GameObject* bar = nullptr;                // template of every bar
    std::array<engine::GameObject*, 4> barParents{};  // left, right, AI end, player end
    engine::GameObject* aiGoal = nullptr;
    engine::GameObject* playerGoal = nullptr;
    engine::GameObject* aiPost = nullptr;
    engine::GameObject* playerPost = nullptr;
    engine::GameObject* servePlayer = nullptr;  // where the puck is served to the player
    engine::GameObject* serveAi = nullptr;
    // The boxes each paddle keeps to, and the puck's box the AI reads.
    engine::GameObject* redBox = nullptr;
    engine::GameObject* blueBox = nullptr;
    engine::GameObject* puckBox = nullptr;
};

// Bars, goals, posts, serving spots and boundary holders.
MatchTable BuildMatchTable(engine::Scene& scene, const MatchTuning& tuning, const TablePlan& plan);
// The edges behind the walls that hold a puck which slips past a bar ("Border").
engine::GameObject* BuildBackstop(const MatchTuning& tuning, const TablePlan& plan);
// Triggers that hand a stuck puck to the other side.
void BuildStallZones(const MatchTuning& tuning, const TablePlan& plan, const MatchTable& table,
                     engine::Rigidbody2D* puckBody);

}  // namespace game
