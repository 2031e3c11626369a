/*
 * Computes a scaled-down screen size on waking and stores it through SetResolution, which only
 * records and logs the request.
 */
#include "game/arena/ResolutionAdjust.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace game {

void ResolutionAdjust::Awake() {
    // The casts drop the fraction: a width of 1366 at scale 0.8 gives 1092.8 and is requested as
    // 1092.
    SetResolution(static_cast<int>(resolutionScale * static_cast<float>(engine::Screen::width())),
                  static_cast<int>(resolutionScale * static_cast<float>(engine::Screen::height())),
                  engine::Screen::fullScreen());
}

void ResolutionAdjust::SetResolution(int width, int height, bool fullscreen) {
    requestedWidth_ = width;
    requestedHeight_ = height;
    requestedFullScreen_ = fullscreen;
    engine::Log::Info("ResolutionAdjust: ", width, " x ", height,
                      " asked for; drawing stays at the screen's ", engine::Screen::width(), " x ",
                      engine::Screen::height());
}

}  // namespace game
