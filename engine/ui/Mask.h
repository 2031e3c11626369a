#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips the children of its object to its rectangle, for drawing and for raycasts. Its own
// graphic is the mask's face; hide it and the mask still takes raycasts through it.
class Mask : public UIBehaviour {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
