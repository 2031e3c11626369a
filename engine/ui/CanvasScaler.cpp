/*
 * Computes a canvas's scale, either the constant factor or ScaleFor's comparison of the screen
 * with the reference resolution, and replaces unusable results with 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float t = std::clamp(match, 0.0f, 1.0f);
            // At match 0.5, a screen twice the reference width and equal in height gives 1 * 0.5 +
            // 0 * 0.5, so 2^0.5, about 1.41.
            const float logScale = std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t;
            return std::exp2(logScale);
        }
    }
}

float CanvasScaler::scaleFactor() const {
    float scale = constantScaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        const Vector2 screen{static_cast<float>(Screen::width()),
                             static_cast<float>(Screen::height())};
        scale = ScaleFor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
    }
    // NaN fails the comparison and infinity the finite test, so both become 1, as does a zero or
    // negative constant factor.
    return scale > 1e-4f && std::isfinite(scale) ? scale : 1.0f;
}

}  // namespace engine
