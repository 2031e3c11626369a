#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks pucks whose colour may change; it has no behaviour of its own.
class PuckColorChange : public engine::Component {};

}  // namespace game
