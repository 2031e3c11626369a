#pragma once

#include "game/arena/ObstacleShuttle.h"

namespace game {

// Shuttles a stick obstacle across the table on the physics step; a stick longer than the
// table is half wide at the centre line is shrunk to fit first.
class StickMovement : public ObstacleShuttle {
public:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
