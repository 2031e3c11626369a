#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine {

// Overrides the sizes a layout group reads from an object (canvas units; negative: not set),
// or takes the object out of the layout altogether.
class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace engine
