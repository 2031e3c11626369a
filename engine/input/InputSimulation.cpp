/*
 * Builds SDL finger and left-mouse events from a touch phase and a screen position and hands them
 * to Push. Positions arrive with y growing upward while SDL counts y downward, so both methods
 * flip it. Fingers use 0..1 fractions of the screen, the mouse whole pixels.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {

// Synthetic events go through Push like the platform's own, so they take the real path.
void Input::PushFinger(int fingerId, TouchPhase phase, Vector2 screenPosition) {
    SDL_Event e{};
    e.type = phase == TouchPhase::Began                                        ? SDL_FINGERDOWN
             : (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) ? SDL_FINGERMOTION
                                                                               : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    // On a screen 800 wide, x = 200 gives 0.25; positions outside the screen are clamped to its
    // edge.
    e.tfinger.x = std::clamp(screenPosition.x / static_cast<float>(Screen::width()), 0.0f, 1.0f);
    e.tfinger.y =
        std::clamp(1.0f - screenPosition.y / static_cast<float>(Screen::height()), 0.0f, 1.0f);
    e.tfinger.pressure = 1.0f;
    Push(e);
}

void Input::PushMouse(TouchPhase phase, Vector2 screenPosition) {
    SDL_Event e{};
    const int x = static_cast<int>(std::lround(screenPosition.x));
    // With a height of 600, y = 150 becomes 450.
    const int y = Screen::height() - static_cast<int>(std::lround(screenPosition.y));
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        // Ended and Canceled both release the button.
        e.type = phase == TouchPhase::Began ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = phase == TouchPhase::Began ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    Push(e);
}

}  // namespace engine
