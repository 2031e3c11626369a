#pragma once

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class MapGenerator;

// Keeps the puck on the table through the lookup grid: a puck past the outline goes back on it,
// a puck's clearance inside, and leaves the wall the way a bounce would; in a goal mouth it stays
// on the goal's line and scores.
class TableHold {
public:
    // One physics step's hold of the puck's body; the arena gives the bar's width and the mouth.
    void Keep(engine::Rigidbody2D& body, const engine::GameObject& puck, const MapGenerator* arena);

private:
    static void BringBack(engine::Rigidbody2D& body, engine::Vector2 legal, bool pastSide,
                          bool pastEnd, float clearance);
    static float WallClearance(const engine::GameObject& puck, const MapGenerator* arena);
    static float GoalMouthHalfWidth(const MapGenerator* arena);

    bool warnedNoCamera_ = false;
    bool warnedGrid_ = false;
};

}  // namespace game
