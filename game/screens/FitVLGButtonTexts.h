#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace game {

// Colours a column of buttons in turn and sizes each one's label to its picture, after the
// frame's layout has placed them.
class FitVLGButtonTexts : public engine::Component {
public:
    std::array<engine::Color, 5> colors{{
        {0.0f, 1.0f, 1.0f, 1.0f},
        {203.0f / 255.0f, 133.0f / 255.0f, 253.0f / 255.0f, 1.0f},
        {254.0f / 255.0f, 133.0f / 255.0f, 214.0f / 255.0f, 1.0f},
        {255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},
        {0.0f, 1.0f, 0.0f, 1.0f},
    }};

    void OnEnable() override;

private:
    engine::Routine Fit();
};

}  // namespace game
