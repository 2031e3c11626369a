/*
 * Turns an end point into a start position and a target, then walks the obstacle towards that
 * target and mirrors it on arrival. A derived class must set targetPointX before calling
 * PlaceOnShuttle, and ShuttleStep relies on the target stored there. Both read the move kind from
 * GameValues, and targetPosMultiplier carries the side from one to the other.
 */
#include "game/arena/ObstacleShuttle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

using engine::Vector3;
using Move = GameValues::MapFeatureObjMoves;

// The arrival test of the shuttle: closer than this squared distance counts as there.
constexpr float kArrived = 9.9999994e-11f;

float SqrDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Returns the target itself once it is within maxDelta, so a step never overshoots and the arrival
// test sees a distance of zero.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float distance = d.magnitude();
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + d / distance * maxDelta;
}

}  // namespace

// A tie goes to the last point; one point gives 0 and an empty outline gives -1, which callers
// must not use as an index.
int ObstacleShuttle::NearestCentrePointIndex(const std::vector<engine::Vector2>& points) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return n - 1;
    return points[static_cast<std::size_t>(n - 2)].x > points[static_cast<std::size_t>(n - 1)].x
               ? n - 2
               : n - 1;
}

void ObstacleShuttle::PlaceOnShuttle() {
    const Move move = GameValues.MapFeatureObjMove;
    const int count = GameValues.numOfMapFeatureObj;
    const std::vector<engine::Vector2>& p = GameValues.points;
    const float y = p.size() >= 2 ? std::fabs(p[p.size() - 2].y) : 0.0f;
    const float side = static_cast<float>(targetPosMultiplier);
    const Vector3 here = transform().position();

    const bool alongX = move == Move::HorizontalMove || (move == Move::VerticalMove && count > 1);
    // With targetPointX -2, side 1, two obstacles, a vertical move and outline y 3, the target is
    // (-2, 3, 0) and the start x is -2; a lone obstacle starts at x 0.
    targetPosition = {alongX ? targetPointX * side : here.x,
                      move == Move::VerticalMove ? y * side : here.y, 0.0f};
    transform().SetPosition({count >= 2 ? targetPointX * side : 0.0f, here.y, here.z});
}

void ObstacleShuttle::ShuttleStep(float dt) {
    if (GameValues.isGameLoading || GameValues.pause) return;
    const Move move = GameValues.MapFeatureObjMove;
    if (move == Move::FixedPlace) return;

    const Vector3 now = MoveTowards(transform().position(), targetPosition, movementSpeed * dt);
    transform().SetPosition(now);
    if (SqrDistance(now, targetPosition) >= kArrived) return;

    targetPosMultiplier = -targetPosMultiplier;
    const float side = static_cast<float>(targetPosMultiplier);
    // The factor is the flipped side: -1 mirrors the target, while +1 keeps it, so the next step
    // arrives again and mirrors it then.
    if (move == Move::HorizontalMove) {
        targetPosition = {targetPosition.x * side, now.y, 0.0f};
    } else {
        targetPosition = {now.x, targetPosition.y * side, 0.0f};
    }
}

}  // namespace game
