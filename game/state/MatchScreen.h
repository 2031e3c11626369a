#pragma once

#include "engine/core/Component.h"
#include "game/state/IResettable.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The match screen as play on the table sees it: the match objects report to it and the score
// keeper ends the match through it. `UiManager` is the one implementation.
class MatchScreen : public engine::Component {
public:
    // The one live match screen (UiManager.Instance), or null between match scenes.
    static MatchScreen* Current();

    virtual void AddResettable(IResettable* item) = 0;
    virtual void RemoveResettable(IResettable* item) = 0;
    virtual void ShowRestartCanvas(bool didAiWin) = 0;
    virtual void ShowGameStatus(int aiScore, int playerScore) = 0;
    // The player's paddle as the screen knows it (the AI falls back to "PlayerRed").
    virtual engine::GameObject* PlayerPaddle() const = 0;
};

}  // namespace game
