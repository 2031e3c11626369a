#pragma once

#include "engine/core/Event.h"

namespace engine {

// The drawable size in pixels. The window (or the headless runner) reports its size here.
class Screen {
public:
    static int width();
    static int height();
    // Asks for a new size; a window resizes, a headless run takes it as is.
    static void SetResolution(int width, int height, bool fullScreen = false);
    static bool fullScreen();
    // Raised by SetResolution when the size really changes, with the new width and height:
    // a window dragged, a phone turned, a browser's bar shown or hidden.
    static Event<int, int>& resized();

private:
    static int width_;
    static int height_;
    static bool fullScreen_;
};

}  // namespace engine
