#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes its own rectangle to what its content asks for (its layout group, its text), e.g. a
// scroll view's content that grows with its rows.
class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applied in the layout pass, before the object's own layout group.
    void SetLayout();
};

}  // namespace engine
