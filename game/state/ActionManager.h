#pragma once

#include "engine/core/Event.h"

namespace game {

// Process-wide notifications between screens that never hold references to each other.
class ActionManager {
  public:
    ActionManager() = delete;

    // The cup button should refresh its lock state.
    static engine::Event<> OnSetLeagueButtonUnlocked;
    // Every coin counter should show the current balance.
    static engine::Event<> OnChangeEarnedCoinAmountText;
    // The label-visibility setting changed.
    static engine::Event<> OnEnableTextUI;
};

}  // namespace game
