#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace game {

// An obstacle that shuttles between a destination and its mirror point across the table's
// centre line; the circle and the stick differ only in how they find the end point.
class ObstacleShuttle : public engine::Component {
public:
    // Side factor, -1 or +1; flipped at each arrival. A lone obstacle keeps this value.
    int targetPosMultiplier = 1;
    float movementSpeed = 0.5f;  // world units per second
    float targetPointX = 0.0f;   // end point's x before the side factor (<= 0)
    engine::Vector3 targetPosition;

    // Index of the outline point nearest the centre line: the larger x of the last two.
    static int NearestCentrePointIndex(const std::vector<engine::Vector2>& points);

protected:
    // Destination and start position from targetPointX.
    void PlaceOnShuttle();
    // Moves dt seconds towards the destination and turns round on arrival.
    void ShuttleStep(float dt);
};

}  // namespace game
