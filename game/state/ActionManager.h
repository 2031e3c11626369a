#pragma once

#include "engine/core/Event.h"
#include "game/state/GameContext.h"

namespace game {

// Process-wide notifications between screens that never hold references to each other.
class ActionManager {
public:
    ActionManager() = delete;

    // The cup button should refresh its lock state.
    static inline engine::Event<>& OnSetLeagueButtonUnlocked =
        gameContext.events.OnSetLeagueButtonUnlocked;
    // Every coin counter should show the current balance.
    static inline engine::Event<>& OnChangeEarnedCoinAmountText =
        gameContext.events.OnChangeEarnedCoinAmountText;
    // The label-visibility setting changed.
    static inline engine::Event<>& OnEnableTextUI = gameContext.events.OnEnableTextUI;
};

}  // namespace game
