#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace game {

enum class DailyRewardType { Popup = 0, Shop = 1 };

// Fills one daily-reward panel: each day slot's amount, its border colour and whether it shows
// "Claim" or "Checkmark".
class DailyRewardsManager : public engine::Component {
public:
    DailyRewardsManager();

    DailyRewardType dailyRewardType = DailyRewardType::Popup;
    engine::ObjectRef dayButtonParentObj;  // its children are the seven day slots

    // Border colours of a day: due and unclaimed, claimed, not due (or no streak).
    static constexpr engine::Color kUnclaimed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color kClaimed{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kNotDue{169.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 1.0f};

    void Awake() override;
    void OnEnable() override;

    void LoadDailyRewardsData();
    // One slot's look from the day's state.
    void SetDailyRewardsUI(int id);

private:
    bool loaded_ = false;
};

}  // namespace game
