#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// An interface object is placed by its rectangle's anchored position, everything else by its
// local position: the motion effects move either kind through these two.
engine::Vector3 GetLocalPlacement(const engine::GameObject& object);
void SetLocalPlacement(engine::GameObject& object, engine::Vector3 placement);

}  // namespace game
