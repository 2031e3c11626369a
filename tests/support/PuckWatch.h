#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/MapGenerator.h"
#include "game/match/PuckScript.h"
#include "game/state/GameValues.h"

namespace support {

// What a puck in play must never do: hold a value that is not a number, stand beyond a wall,
// or stand past a goal line beside the mouth. Built once the table is ready.
class PuckWatch {
public:
    static constexpr float kSlack = 0.05f;  // the grid snaps the puck to pixel centres

    explicit PuckWatch(engine::GameObject& puck) : puck_(&puck) {
        if (const auto* arena = engine::GameObject::FindObjectOfType<game::MapGenerator>()) {
            goalLine_ = game::ArenaGeometry::GoalLineY(arena->CurrentLayout());
            mouth_ =
                game::ArenaGeometry::GoalMouthHalfWidth(arena->CurrentLayout(), arena->barSprite);
        }
    }

    // What broke, or an empty text.
    std::string Check() const {
        const auto* body = puck_->GetComponent<engine::Rigidbody2D>();
        const engine::Vector2 p = puck_->transform().position();
        const engine::Vector2 v = body->velocity();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) ||
            !std::isfinite(v.y))
            return "not a number";
        // A polygon puck changes its collider at every goal.
        const auto* collider = puck_->GetComponent<engine::Collider2D>();
        if (game::PuckScript::WasGoal || collider == nullptr || !collider->enabled())
            return {};  // on its way into a goal
        const float edge = std::fabs(
            game::ArenaGeometry::OutlineX(p.y, game::GameValues.points, game::GameValues.mc));
        if (std::fabs(p.x) > edge + kSlack) return "beyond the wall" + Where(p, v, edge);
        // A fast puck is past the line for a step before the goal's trigger has it.
        if (std::fabs(p.y) > goalLine_ + kSlack && std::fabs(p.x) >= mouth_)
            return "past a goal line" + Where(p, v, edge);
        return {};
    }

private:
    std::string Where(engine::Vector2 p, engine::Vector2 v, float edge) const {
        std::ostringstream out;
        out << ": puck (" << p.x << ", " << p.y << ") moving (" << v.x << ", " << v.y
            << "), wall at x " << edge << ", goal line at y " << goalLine_ << ", mouth " << mouth_;
        return out.str();
    }

    engine::GameObject* puck_;
    float goalLine_ = 8.0f;
    float mouth_ = 0.0f;
};

}  // namespace support
