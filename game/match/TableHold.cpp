#include "game/match/TableHold.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/arena/ArenaGeometry.h"
#include "game/arena/GridSize.h"
#include "game/arena/MapGenerator.h"
#include "game/state/GameValues.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void TableHold::Keep(engine::Rigidbody2D& body, const engine::GameObject& puck,
                     const MapGenerator* arena) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        if (!warnedNoCamera_)
            engine::Log::Warning("PuckScript: no main camera, the puck is not held on the table");
        warnedNoCamera_ = true;
        return;
    }
    const GridSize size = GridSize::ForScreen(engine::Screen::width(), engine::Screen::height());
    if (GameValues.dict.size() != size.cellCount()) {
        // A grid of another screen would send the puck to the centre on every step.
        if (!warnedGrid_)
            engine::Log::Warning(
                "PuckScript: the lookup grid does not fit the screen, the puck is not held on the "
                "table");
        warnedGrid_ = true;
        return;
    }
    warnedGrid_ = false;
    const Vector2 here = body.position();
    const Vector3 screen = camera->WorldToScreenPoint({here.x, here.y, -10.0f});
    const Vector2 legal = GameValues.processDictOutput(screen);
    // Inside the table the grid answers the puck's own pixel: snapping there would pin a slow
    // puck that moves less than half a pixel per step, so only a puck off the table is moved.
    const float pixel = camera->WorldUnitsPerPixel();
    const bool pastSide = std::fabs(legal.x - here.x) > pixel;
    const bool pastEnd = std::fabs(legal.y - here.y) > pixel;
    if (!pastSide && !pastEnd) return;
    BringBack(body, legal, pastSide, pastEnd && std::fabs(here.x) >= GoalMouthHalfWidth(arena),
              WallClearance(puck, arena));
}

void TableHold::BringBack(engine::Rigidbody2D& body, Vector2 legal, bool pastSide, bool pastEnd,
                          float clearance) {
    // The grid answers the wall's centre line. A puck left there still straddles the bar, which
    // may push it out on the far side (a paddle squeezing it does the same), so it goes a puck's
    // clearance inside and leaves the wall the way a bounce would. In the goal mouth the line
    // is the goal's: the puck stays on it and scores.
    Vector2 v = body.velocity();
    auto inward = [clearance](float& at, float& speed) {
        const float side = at < 0.0f ? -1.0f : 1.0f;
        at -= side * std::min(clearance, std::fabs(at));
        if (speed * side > 0.0f) speed = -speed;
    };
    if (pastSide) inward(legal.x, v.x);
    if (pastEnd) inward(legal.y, v.y);
    body.SetPosition(legal);
    body.SetVelocity(v);
}

float TableHold::WallClearance(const engine::GameObject& puck, const MapGenerator* arena) {
    float radius = 0.0f;
    if (const auto* circle = puck.GetComponent<engine::CircleCollider2D>()) {
        const Vector3 scale = puck.transform().lossyScale();
        radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    const float barHalf =
        arena != nullptr ? arena->barSprite.width / arena->barSprite.pixelsPerUnit * 0.5f : 0.0f;
    return radius + barHalf;
}

float TableHold::GoalMouthHalfWidth(const MapGenerator* arena) {
    if (arena == nullptr) return 0.0f;
    return ArenaGeometry::GoalMouthHalfWidth(arena->CurrentLayout(), arena->barSprite);
}

}  // namespace game
