#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Fits the main camera to the table mask of the layout, draws the background layers at the
// mask's pixel density and scales paddles and puck by the same ratio. Starts before the arena
// generator, whose obstacles read the densities recorded here. A resized screen is fitted again.
class CameraResize : public engine::Component {
public:
    static constexpr int kExecutionOrder = -100;

    CameraResize() { executionOrder = kExecutionOrder; }

    engine::Ref<engine::SpriteMask> bgMask;
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::SpriteRenderer> bgGrid;      // may be empty
    engine::Ref<engine::SpriteRenderer> fieldLines;  // may be empty
    engine::ObjectRef playerRed;
    engine::ObjectRef playerBlue;
    engine::ObjectRef puck;
    float marginX = 0.5f;  // world units added to the width when fitting by width
    float marginY = 2.0f;  // world units added to the height when fitting by height
    bool isSquareMask = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Half the visible height that shows a mask of mw x mh units on a screen of w x h pixels.
    static float FittedOrthographicSize(float mw, float mh, int screenWidth, int screenHeight,
                                        float marginX, float marginY);

private:
    // Fits the camera to the mask for the screen of the moment; again after every resize.
    void FitCamera();

    bool maskLoaded_ = false;
};

}  // namespace game
