/*
 * Builds SDL_Event values for touch, mouse, keyboard, text and window input by hand, with no SDL
 * event queue involved. Each builder zero-initialises the whole union and then fills one member of
 * it, so fields left unset, such as timestamps and window ids, read as zero. The shorter builders
 * fix the event type or the device, supply default values and go through Finger, MouseButton or
 * Key. Events are returned by value and never pushed to SDL.
 */
#pragma once

#include <SDL.h>

#include <cstring>

// Raw SDL events built by hand, as the platform's event pump would deliver them.
namespace sdl_events {

// SDL gives finger positions as fractions of the window, 0 to 1, while the mouse builders below
// take pixels. The default device differs from SDL_MOUSE_TOUCHID, so these fingers count as real
// touches.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                        SDL_TouchID device = 7) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
inline SDL_Event FingerDown(SDL_FingerID f, float x = 0.5f, float y = 0.5f) {
    return Finger(SDL_FINGERDOWN, f, x, y);
}
// The default y is 0.4 against 0.5 in FingerDown, so a down followed by a move, both with
// defaults, is a real movement of 0.1.
inline SDL_Event FingerMove(SDL_FingerID f, float x = 0.5f, float y = 0.4f) {
    return Finger(SDL_FINGERMOTION, f, x, y);
}
inline SDL_Event FingerUp(SDL_FingerID f, float x = 0.5f, float y = 0.5f) {
    return Finger(SDL_FINGERUP, f, x, y);
}
// A finger SDL made up from the mouse.
inline SDL_Event MouseFinger(Uint32 type, float x = 0.1f, float y = 0.1f) {
    return Finger(type, 0, x, y, SDL_MOUSE_TOUCHID);
}

inline SDL_Event MouseButton(Uint32 type, Uint8 button, int x = 100, int y = 200,
                             Uint32 which = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = button;
    // Derived from the type so the two cannot disagree; any type but SDL_MOUSEBUTTONDOWN gives
    // released.
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}
inline SDL_Event MouseDown(int x = 100, int y = 200, Uint8 button = SDL_BUTTON_LEFT) {
    return MouseButton(SDL_MOUSEBUTTONDOWN, button, x, y);
}
inline SDL_Event MouseUp(int x = 100, int y = 200, Uint8 button = SDL_BUTTON_LEFT) {
    return MouseButton(SDL_MOUSEBUTTONUP, button, x, y);
}
inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Mouse events SDL made up from a finger.
inline SDL_Event TouchMouseButton(Uint32 type) {
    return MouseButton(type, SDL_BUTTON_LEFT, 540, 1170, SDL_TOUCH_MOUSEID);
}

inline SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    return e;
}
inline SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
    return Key(SDL_KEYDOWN, key, repeat);
}
inline SDL_Event KeyUp(SDL_Keycode key) {
    return Key(SDL_KEYUP, key);
}

inline SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds. The last byte stays zero from the
    // initialisation, so longer text is cut but still terminated.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

inline SDL_Event FocusLost() {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}
inline SDL_Event Background() {
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    return e;
}

}  // namespace sdl_events
