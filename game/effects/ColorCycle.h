#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace game {

// The rainbow walk shared by the sprite tint and the glow colour: red, yellow, green, cyan,
// blue, magenta and back, 1 / shiftSpeed seconds a leg. Channels are left unclamped on purpose,
// so one may overshoot by a step; the colour shown lags the fields by one frame.
class ColorCycle : public engine::Component {
public:
    float shiftSpeed = 0.2f;
    float red = 1.0f;
    float green = 0.0f;
    float blue = 0.0f;

    // Advances the fields by one step of `seconds` and returns the colour they held before it.
    engine::Color Advance(float seconds);

    void Update() override;

protected:
    virtual void ApplyColor(engine::Color color) = 0;
};

}  // namespace game
