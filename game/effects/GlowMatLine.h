#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks glowing lines in the scenes; it has no behaviour of its own.
class GlowMatLine : public engine::Component {};

}  // namespace game
