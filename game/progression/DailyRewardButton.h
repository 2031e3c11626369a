#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class AudioManager;

// The "Claim" button of one day slot: a tap claims the day and pays its coins.
class DailyRewardButton : public engine::Button {
public:
    DailyRewardButton();

    int id = 0;               // the slot's position, set by its DailyRewardsManager
    int bonusCoinAmount = 0;  // the day's coins, set in the scene
    engine::Ref<engine::Text> earnedCoinAmountText;  // optional
    engine::Ref<AudioManager> audioManager;

    // The tap: claims, pays and turns the slot to its claimed look.
    void OnClaim();
    // Pays the day; false when it was not claimable (nothing paid).
    bool GetRewards();
};

}  // namespace game
