#pragma once

#include "engine/core/Component.h"

namespace game {

// Sizes a button's label (its first child) to the button's picture, after the frame's layout
// has given the button its size.
class FitButtonTexts : public engine::Component {
public:
    void OnEnable() override;

    // The label for a button of this height and sprite proportion (width / height).
    static void LabelSize(float buttonHeight, float spriteAspect, float& width, float& height);

private:
    engine::Routine Fit();
};

}  // namespace game
