/*
 * Draws a daily-reward panel from the current day and the claimed flags in GameValues. Awake finds
 * the object whose children are the day slots, and each opening then rereads the flags and redraws
 * the slots that have a claim button. A slot's child index is its day id, which the button later
 * passes to DailyRewards to claim and back here to redraw that one slot.
 */
#include "game/progression/DailyRewardsManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopUp.h"
#include "engine/ui/Text.h"
#include "game/progression/DailyRewardButton.h"
#include "game/progression/DailyRewards.h"
#include "game/state/GameValues.h"

namespace game {
namespace {

engine::GameObject* Child(engine::Transform* slot, const char* path) {
    engine::Transform* t = slot != nullptr ? slot->Find(path) : nullptr;
    return t != nullptr ? &t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

DailyRewardsManager::DailyRewardsManager() {
    DefineOperation("LoadDailyRewardsData", &DailyRewardsManager::LoadDailyRewardsData);
    DefineOperation("SetDailyRewardsUI", &DailyRewardsManager::SetDailyRewardsUI);
}

void DailyRewardsManager::Awake() {
    engine::Transform* days = &gameObject().transform();
    // A popup nests its slots under Container, its first child, and that child's first child; the
    // other type has them directly under this object.
    if (dailyRewardType == DailyRewardType::Popup) {
        engine::Transform* container = days->Find("Container");
        engine::Transform* window = container != nullptr ? container->GetChild(0) : nullptr;
        days = window != nullptr ? window->GetChild(0) : nullptr;
    }
    if (days == nullptr) {
        engine::Log::Error("daily rewards: panel ", gameObject().name(), " has no day slots");
        return;
    }
    dayButtonParentObj = &days->gameObject();
}

void DailyRewardsManager::OnEnable() {
    // Drawn again at every opening, so a day claimed on the other panel never shows "Claim".
    LoadDailyRewardsData();
    if (dailyRewardType != DailyRewardType::Popup) return;
    if (engine::Transform* container = gameObject().transform().Find("Container")) {
        engine::PopUp::Show(container->gameObject());
    }
}

void DailyRewardsManager::LoadDailyRewardsData() {
    engine::GameObject* parent = dayButtonParentObj.get();
    if (parent == nullptr) return;
    // SetDailyRewardsUI draws from GameValues, not the store, so the flags must be refreshed
    // before the loop.
    GameValues.dailyRewardClaimed = DailyRewards::StoredClaimed();
    const int slots = parent->transform().childCount();
    for (int i = 0; i < slots; ++i) {
        engine::Transform* slot = parent->transform().GetChild(i);
        engine::GameObject* claim = Child(slot, "Claim");
        auto* button = claim != nullptr ? claim->GetComponent<DailyRewardButton>() : nullptr;
        // A child without a claim button is skipped but still uses up an index, so the slots after
        // it keep their position as id.
        if (button == nullptr) continue;
        button->id = i;
        // The amounts are written on the first load only; ids and looks are set again on every
        // load.
        if (!loaded_ && i < DailyRewards::kDays) {
            if (engine::GameObject* coins = Child(slot, "Content/Resource/CoinText")) {
                if (auto* text = coins->GetComponent<engine::Text>())
                    text->text = std::to_string(button->bonusCoinAmount);
            }
        }
        SetDailyRewardsUI(i);
    }
    loaded_ = true;
}

void DailyRewardsManager::SetDailyRewardsUI(int id) {
    engine::GameObject* parent = dayButtonParentObj.get();
    if (parent == nullptr || id < 0 || id >= parent->transform().childCount()) return;
    engine::Transform* slot = parent->transform().GetChild(id);
    // With current day 2, ids 0 to 2 are due and id 3 is not; with -1 no day is due. The kDays
    // test also guards the array read below, which runs only for a due day.
    const bool due = id <= GameValues.dailyBonusCurrentDay && id < DailyRewards::kDays;
    const bool claimed = due && GameValues.dailyRewardClaimed[static_cast<size_t>(id)];
    SetActive(Child(slot, "Claim"), due && !claimed);
    SetActive(Child(slot, "Checkmark"), claimed);
    if (engine::GameObject* border = Child(slot, "Border")) {
        if (auto* image = border->GetComponent<engine::Image>())
            image->color = !due ? kNotDue : claimed ? kClaimed : kUnclaimed;
    }
}

}  // namespace game
