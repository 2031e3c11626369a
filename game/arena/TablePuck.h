#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

namespace game {

// The puck as the table sees it: the arena generator hands it the obstacles and starts play once
// the lookup grid is full; portals mark the puck that came through them. `PuckScript` is it.
class TablePuck : public engine::Component {
public:
    int teleportID = -1;                       // the portal the puck last came out of; -1 when none
    std::vector<engine::ObjectRef> obstacles;  // the hidden obstacles, given by the arena generator

    // The match-start delay; started by the arena generator once the lookup grid is complete.
    virtual engine::Routine GameStartWithDelay() = 0;
};

}  // namespace game
