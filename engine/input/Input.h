#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

enum class KeyCode { Escape, Back, Return, Backspace, Space, Left, Right, Up, Down, W, A, S, D };

// This frame's input. Raw platform events are queued by the event pump (or by tests, through
// the same Push) and become this frame's touches, keys and pointer state in the Input stage.
class Input {
public:
    // Queues one SDL event (finger, mouse, key, text, window focus, app background).
    static void Push(const SDL_Event& event);
    // The events a finger or the left mouse button would send, at a point in screen pixels
    // (lower-left origin); bots and tests drive the game through these. Phase Began, Moved or
    // Ended (Canceled counts as Ended).
    static void PushFinger(int fingerId, TouchPhase phase, Vector2 screenPosition);
    static void PushMouse(TouchPhase phase, Vector2 screenPosition);

    static int touchCount();
    // A lifted finger (id -1, Canceled) when index is out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The finger that touched down while no other was down, until it lifts.
    static std::optional<Touch> primaryTouch();

    // The mouse in a desktop window (touch-synthesised mouse events are ignored here).
    static Vector2 mousePosition();
    static Vector2 mousePositionDelta();  // moved since the previous frame
    static Vector2 mouseScrollDelta();    // wheel this frame, y up
    static bool mousePresent();           // a real mouse has reported at least once
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Escape on a desktop, the back button on Android.
    static bool backPressed() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }

    // Text typed this frame (UTF-8), for focused input fields.
    static const std::string& inputString();
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();

    // The window's size in mouse coordinates when it differs from the drawable size (high-DPI);
    // 0 x 0 (the default) takes mouse coordinates as screen pixels.
    static void SetWindowSize(int width, int height);
    // Whether the left mouse button acts as a finger (on by default); when off, touches SDL
    // synthesises from the mouse are taken instead.
    static void SetMouseAsTouch(bool on);
    static bool mouseAsTouch();

    // Drops every pending event and live finger (tests, scene resets); settings stay.
    static void Reset();
};

}  // namespace engine
