/*
 * Gives the menu tests their input and their view of the result. Fingers, the back key and typed
 * text go in through helpers that step frames themselves, so the effect can be read when they
 * return. The menu is looked up afresh on each call, which keeps the answers right after a scene
 * load.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/MenuManager.h"
#include "support/GameHarness.h"

namespace game::menutest {

inline MenuManager* Menu() {
    return engine::GameObject::FindObjectOfType<MenuManager>();
}

// A finger down and up on the centre of the active object of that name, as a player taps it.
inline bool Tap(support::GameHarness& harness, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (object == nullptr) return false;
    const engine::Vector2 at = engine::RectTransform::Of(*object).worldRect().center();
    engine::Input::PushFinger(3, engine::TouchPhase::Began, at);
    harness.Frames(1);
    engine::Input::PushFinger(3, engine::TouchPhase::Ended, at);
    harness.Frames(2);
    return true;
}

inline void PressBack(support::GameHarness& harness) {
    support::GameHarness::PressBack();
    harness.Frames(2);
}

inline void Type(support::GameHarness& harness, const std::string& text) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed buffer is cut; the zeroed event and the - 1 keep a final
    // NUL.
    std::strncpy(typed.text.text, text.c_str(), sizeof typed.text.text - 1);
    engine::Input::Push(typed);
    harness.Frames(1);
}

// Empty when there is no menu, no shown panel, or that panel is inactive.
inline std::string Shown() {
    const engine::GameObject* panel = Menu() != nullptr ? Menu()->shownPanel() : nullptr;
    return panel != nullptr && panel->activeSelf() ? panel->name() : std::string();
}

// Counts the quits the menu asks for while it lives.
class QuitWatch {
public:
    QuitWatch() {
        // The sink captures this, so the destructor has to put the previous one back.
        previous_ = engine::Log::SetSink([this](engine::LogLevel, const std::string& line) {
            if (line.find("menu: quitting") != std::string::npos) ++quits;
        });
    }
    ~QuitWatch() { engine::Log::SetSink(previous_); }
    int quits = 0;

private:
    engine::Log::Sink previous_;
};

}  // namespace game::menutest
