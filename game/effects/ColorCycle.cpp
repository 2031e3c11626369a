#include "game/effects/ColorCycle.h"

#include "engine/core/Time.h"

namespace game {

// A full channel first drains the one before it, then raises the next. From red, 0.5 seconds at
// speed 0.2 lift green to 0.1. Some channel must be at 1 or more, or nothing moves.
engine::Color ColorCycle::Advance(float seconds) {
    const engine::Color before{red, green, blue, 1.0f};
    const float s = shiftSpeed * seconds;
    if (red >= 1.0f) {
        if (blue > 0.0f) blue -= s;
        if (blue <= 0.0f) green += s;
    }
    if (green >= 1.0f) {
        if (red > 0.0f) red -= s;
        if (red <= 0.0f) blue += s;
    }
    if (blue >= 1.0f) {
        if (green > 0.0f) green -= s;
        if (green <= 0.0f) red += s;
    }
    return before;
}

void ColorCycle::Update() {
    ApplyColor(Advance(engine::Time::deltaTime()));
}

}  // namespace game
