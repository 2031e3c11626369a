#pragma once

#include "game/effects/PuckVariant.h"

namespace game {

// A diamond: free to turn, with the diamond's own outline.
class puck_12 : public PuckVariant {
public:
};

}  // namespace game
