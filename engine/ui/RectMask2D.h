#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips the children of its object to its rectangle, for drawing and for raycasts, without
// needing a graphic (a scroll view's viewport).
class RectMask2D : public UIBehaviour {};

}  // namespace engine
