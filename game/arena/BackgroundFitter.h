#pragma once

#include "engine/core/Component.h"

namespace game {

// On screens more than twice as tall as wide, makes its interface rectangle tall enough to
// keep the background's proportions; fitted again whenever the screen is resized.
class BackgroundFitter : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Fit();

    bool started_ = false;
    float sceneHeight_ = 0.0f;  // the height the scene gave, for screens that need no stretch
};

}  // namespace game
