#pragma once

namespace engine {

// The easing curves a tween can follow (the classic Penner set).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased progress for `t` in 0..1 (clamped). Ends are exact: 0 at t = 0, 1 at t = 1, so a
// tween lands on its end value; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
