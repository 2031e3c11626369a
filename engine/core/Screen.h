#pragma once

namespace engine {

// The drawable size in pixels. The window (or the headless runner) reports its size here.
class Screen {
public:
    static int width();
    static int height();
    // Asks for a new size; a window resizes, a headless run takes it as is.
    static void SetResolution(int width, int height, bool fullScreen = false);
    static bool fullScreen();

private:
    static int width_;
    static int height_;
    static bool fullScreen_;
};

}  // namespace engine
