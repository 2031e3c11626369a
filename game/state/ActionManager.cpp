/*
 * Names three argument-free events that screens use to notify one another.
 */
#include "game/state/ActionManager.h"

namespace game {

engine::Event<> ActionManager::OnSetLeagueButtonUnlocked;
engine::Event<> ActionManager::OnChangeEarnedCoinAmountText;
engine::Event<> ActionManager::OnEnableTextUI;

}  // namespace game
