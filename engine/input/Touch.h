#pragma once

#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger this frame, in screen pixels with (0, 0) at the lower-left corner.
struct Touch {
    int fingerId = 0;  // stable while the finger is down; small integers reused after release
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0.0f;
    int tapCount = 1;
};

}  // namespace engine
