/*
 * Turns a tap on a day's claim button into a payment and a redrawn slot. DailyRewards::Claim
 * decides and stores first; only after it succeeds do the optional text and the coin counters show
 * the new balance. The slot is redrawn whether or not the claim paid.
 */
#include "game/progression/DailyRewardButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/match/AudioManager.h"
#include "game/progression/DailyRewards.h"
#include "game/progression/DailyRewardsManager.h"
#include "game/state/ActionManager.h"
#include "game/state/GameValues.h"

namespace game {

DailyRewardButton::DailyRewardButton() {
    DefineOperation("OnClaim", &DailyRewardButton::OnClaim);
}

bool DailyRewardButton::GetRewards() {
    if (!DailyRewards::Claim(id, bonusCoinAmount)) return false;
    if (engine::Text* text = earnedCoinAmountText.get()) {
        text->text = std::to_string(GameValues.earnedCoinAmount);
    }
    ActionManager::OnChangeEarnedCoinAmountText.Raise();
    return true;
}

void DailyRewardButton::OnClaim() {
    if (AudioManager* audio = audioManager.get()) audio->PlayButtonClick();
    GetRewards();
    // Paid now or on another panel before: either way the slot shows the day as it stands.
    engine::Transform* slot = gameObject().transform().parent();
    if (slot == nullptr) return;
    // The walk climbs from the slot's parent to the nearest manager, since a popup's slots lie
    // several levels below it.
    for (engine::Transform* t = slot->parent(); t != nullptr; t = t->parent()) {
        if (auto* manager = t->gameObject().GetComponent<DailyRewardsManager>()) {
            manager->SetDailyRewardsUI(id);
            return;
        }
    }
}

}  // namespace game
