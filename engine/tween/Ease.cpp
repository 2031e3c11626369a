/*
 * Maps an easing curve and a progress value to eased progress, using Tweeny's curve functions.
 * Evaluate settles the two ends itself and hands values strictly between 0 and 1 to the chosen
 * curve through Run.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstdint>  // Tweeny's headers use fixed-width types without including this
#ifndef M_PI        // strict-standard builds (the web build) leave it out of <cmath>
#define M_PI 3.14159265358979323846
#endif
#include <tweeny/easing.h>

namespace engine {
namespace {

// A template because Tweeny gives its curves distinct types. Interpolating from 0 to 1 makes the
// result a plain progress factor that callers can scale to their own range.
template <class Curve>
float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

// The first test is negated so that NaN also returns 0 instead of reaching a curve.
float Evaluate(Ease ease, float t) {
    // Pinning the ends keeps values exact where float trigonometry would be off by an ulp.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return Run(E::linear, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
    }
    // Reached only by a value outside the enumerators, which then behaves as linear. With no
    // default case, compilers that check enum switches can flag a curve added without a case.
    return t;
}

}  // namespace engine
