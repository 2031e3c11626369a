#pragma once

#include "game/arena/ObstacleShuttle.h"

namespace game {

// Shuttles a circle obstacle across the table, frame by frame.
class CircleMovement : public ObstacleShuttle {
public:
    void Start() override;
    void Update() override;
};

}  // namespace game
