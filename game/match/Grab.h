#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

// Carried by the puck while a paddle holds it with the grab power-up; `target` is the holder
// ("PlayerRed" or "PlayerBlue"). The power-up itself adds and removes it.
class Grab : public engine::Component {
public:
    engine::ObjectRef target;
};

}  // namespace game
