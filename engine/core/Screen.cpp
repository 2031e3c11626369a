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

Event<int, int>& Screen::resized() {
    static Event<int, int> event;
    return event;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    const bool changed = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
    if (changed) resized().Raise(width, height);
}

}  // namespace engine
