#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sets the scale of the canvas on its object: canvas units to screen pixels.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float constantScaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height; in between blends them logarithmically, so that
    // halving one side and doubling the other cancel out at 0.5.
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // For the current screen; always positive.
    float scaleFactor() const;
    static float ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);
};

}  // namespace engine
