/*
 * Shared support for UI tests: it builds SDL input events from screen points, steps the runtime in
 * fixed frames and gives each test a new world with a canvas and an event system. The gesture
 * helpers push an event through Input::Push and then run a frame, so that each event is handled
 * before the next one arrives. Counter records the calls that controls make, for tests to read
 * afterwards. Screen points have y going up, and the event builders turn them over for SDL using
 * the current screen size, so the resolution must be set first.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

constexpr double kFrame = 1.0 / 60.0;

// A count of zero or less runs nothing.
inline void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) Runtime::Step(kFrame);
}

// Operations a scene builder can wire controls to.
class Counter : public Component {
public:
    Counter() {
        // Controls refer to operations by these strings, so renaming one breaks the tests that
        // wire it, and the compiler will not notice.
        DefineOperation("Hit", &Counter::Hit);
        DefineOperation("Add", &Counter::Add);
        DefineOperation("SetLevel", &Counter::SetLevel);
        DefineOperation("SetFlag", &Counter::SetFlag);
        DefineOperation("SetName", &Counter::SetName);
    }
    void Hit() { ++hits; }
    void Add(int n) { total += n; }
    void SetLevel(float v) { level = v; }
    void SetFlag(bool v) { flag = v; }
    void SetName(std::string v) { name = std::move(v); }

    int hits = 0;
    int total = 0;
    // Starts outside 0..1, so a call with 0 can be told from no call at all.
    float level = -1.0f;
    bool flag = false;
    std::string name;
};

// Mouse and finger events as SDL delivers them (top-left origin), built from screen points.
inline SDL_Event Mouse(Uint32 type, Vector2 screen) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(std::lround(screen.x));
    // On a 1920 high screen, y 1820 becomes 100.
    const int y = Screen::height() - static_cast<int>(std::lround(screen.y));
    // SDL_Event is a union, so only the member that belongs to the type may be filled. Any type
    // other than motion is built as a left button event.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = 0;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

inline SDL_Event Finger(Uint32 type, Vector2 screen, SDL_FingerID id = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, not pixels: (270, 480) on 1080 x 1920
    // becomes (0.25, 0.75). Use different ids for fingers that are down together.
    e.tfinger.x = screen.x / static_cast<float>(Screen::width());
    e.tfinger.y = 1.0f - screen.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = 1.0f;
    return e;
}

inline SDL_Event TypedText(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut, and the result is still terminated.
    SDL_strlcpy(e.text.text, typed, sizeof(e.text.text));
    return e;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // Only the key code is set; scan code and modifiers stay zero.
    e.key.keysym.sym = key;
    return e;
}

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    // Expectations rather than assertions, so one run reports every side that is off.
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << actual << " vs " << expected;
}

// A fresh world with a 1080 x 1920 screen, a canvas covering it at scale 1 and an event system.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the world before anything is created, and the resolution is set before the canvas
        // exists. A derived fixture that overrides SetUp must call this one first.
        Runtime::Reset();
        Screen::SetResolution(1080, 1920);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        RectTransform::Of(*canvasObject);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override { Runtime::Reset(); }

    // A rectangle under `parent` (the canvas by default) centred on its anchor.
    RectTransform* MakeRect(const std::string& name, Vector2 center, Vector2 size,
                            GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&(parent != nullptr ? parent : canvasObject)->transform(), false);
        RectTransform* rt = o->AddComponent<RectTransform>();
        // Both anchors sit on the parent's bottom left corner, so under the default canvas
        // `center` is simply a screen pixel position.
        rt->anchorMin = rt->anchorMax = Vector2::zero();
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return rt;
    }

    // A tap with the mouse (down in one frame, up in the next), at one point or two.
    void Tap(Vector2 at) { TapFromTo(at, at); }
    void TapFromTo(Vector2 down, Vector2 up) {
        Input::Push(Mouse(SDL_MOUSEBUTTONDOWN, down));
        Frames();
        // A tap at one point sends no motion and takes two frames; a tap between two points takes
        // three.
        if (up != down) {
            Input::Push(Mouse(SDL_MOUSEMOTION, up));
            Frames();
        }
        Input::Push(Mouse(SDL_MOUSEBUTTONUP, up));
        Frames();
    }
    // Press, move in steps of at most 40 px, release.
    void Drag(Vector2 from, Vector2 to) {
        Input::Push(Mouse(SDL_MOUSEBUTTONDOWN, from));
        Frames();
        const Vector2 d = to - from;
        // 100 px gives ceil(2.5) = 3 steps. The minimum of 1 avoids dividing by zero and still
        // sends one motion when both points are the same.
        const int steps = std::max(1, static_cast<int>(std::ceil(d.magnitude() / 40.0f)));
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start rather than from the previous one, so
            // rounding does not build up and the last step lands on `to`. The cast keeps the
            // division from being an integer one.
            Input::Push(Mouse(SDL_MOUSEMOTION, from + d * (static_cast<float>(i) / steps)));
            Frames();
        }
        Input::Push(Mouse(SDL_MOUSEBUTTONUP, to));
        Frames();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::uitest
