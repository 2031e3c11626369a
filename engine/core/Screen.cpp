#include "engine/core/Screen.h"

namespace engine {

// A phone in portrait until the window or the runner says otherwise.
int Screen::width_ = 1080;
int Screen::height_ = 2340;
bool Screen::fullScreen_ = false;

int Screen::width() {
    return width_;
}
int Screen::height() {
    return height_;
}
bool Screen::fullScreen() {
    return fullScreen_;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
}

}  // namespace engine
