/*
 * Shows the stored coin balance in the text on its own object, for as long as the component is
 * enabled. The event carries no amount, so each refresh reads the store again.
 */
#include "game/progression/EarnedCoinAmount.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/state/ActionManager.h"

namespace game {

EarnedCoinAmount::EarnedCoinAmount() {
    DefineOperation("SetEarnedCoinAmountText", &EarnedCoinAmount::SetEarnedCoinAmountText);
}

void EarnedCoinAmount::OnEnable() {
    // Subscribing comes before raising, so this counter's own text is filled by the same event.
    ActionManager::OnChangeEarnedCoinAmountText.Subscribe(this,
                                                          [this] { SetEarnedCoinAmountText(); });
    // Every counter refreshes, so none shows an older balance than the one just shown.
    ActionManager::OnChangeEarnedCoinAmountText.Raise();
}

void EarnedCoinAmount::OnDisable() {
    ActionManager::OnChangeEarnedCoinAmountText.UnsubscribeOwner(this);
}

void EarnedCoinAmount::SetEarnedCoinAmountText() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) {
        text->text = std::to_string(engine::PlayerPrefs::GetInt("earnedCoinAmount"));
    }
}

}  // namespace game
