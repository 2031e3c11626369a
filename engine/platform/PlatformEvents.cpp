/*
 * Fills in SDL events by hand and passes them directly to Application::HandleEvent, without going
 * through SDL's queue. Window and App build the two kinds that several functions share, while
 * BackKey builds its own.
 */
#include "engine/platform/PlatformEvents.h"

#include <SDL.h>

#include "engine/platform/Application.h"

namespace engine::PlatformEvents {
namespace {

void Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    Application::HandleEvent(event);
}

void App(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    Application::HandleEvent(event);
}

}  // namespace

void BackKey(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Symbol and scancode are both set, so a handler that looks at either one sees the back key.
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    Application::HandleEvent(event);
}

void Background(bool going) {
    App(going ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_WILLENTERFOREGROUND);
    App(going ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND);
}

void Focus(bool gained) {
    Window(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void Resize(int width, int height) {
    // Both events carry the same size, so it reaches a handler that listens for just one of them.
    Window(SDL_WINDOWEVENT_RESIZED, width, height);
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, width, height);
}

}  // namespace engine::PlatformEvents
