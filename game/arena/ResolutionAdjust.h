#pragma once

#include "engine/core/Component.h"

namespace game {

// Asks for a lower rendering resolution when created. Our renderer draws at the window's size
// at no extra cost, and the screen size is what the lookup grid and the camera fitting read,
// so the request is logged and kept, never applied.
class ResolutionAdjust : public engine::Component {
public:
    float resolutionScale = 0.8f;

    void Awake() override;
    void SetResolution(int width, int height, bool fullscreen);

    // The last resolution asked for; 0 x 0 before any request.
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    bool requestedFullScreen() const { return requestedFullScreen_; }

private:
    int requestedWidth_ = 0;
    int requestedHeight_ = 0;
    bool requestedFullScreen_ = false;
};

}  // namespace game
