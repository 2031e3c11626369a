/*
 * Carries the label setting from the toggle to every listener by way of PlayerPrefs. The toggle's
 * handler stores the choice and raises the event, and each component then reads the stored value
 * back, so no copy is held here that could go stale.
 */
#include "game/screens/EnableTextUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/state/ActionManager.h"

namespace game {

EnableTextUI::EnableTextUI() {
    DefineOperation("EnableUIText", &EnableTextUI::EnableUIText);
    DefineOperation("SetEnableTextUI", &EnableTextUI::SetEnableTextUI);
}

bool EnableTextUI::LabelsShown() {
    return engine::PlayerPrefs::GetInt(kKey, 1) == 1;
}

void EnableTextUI::EnableUIText() {
    engine::Toggle* toggle =
        enableUIText ? enableUIText.get() : gameObject().GetComponent<engine::Toggle>();
    if (toggle == nullptr) {
        engine::Log::Warning("EnableTextUI '", gameObject().name(), "': no toggle to read");
        return;
    }
    // Stored before the event is raised, because the listeners read the preference and would
    // otherwise apply the old choice.
    engine::PlayerPrefs::SetInt(kKey, toggle->isOn() ? 1 : 0);
    ActionManager::OnEnableTextUI.Raise();
}

void EnableTextUI::SetEnableTextUI() {
    const bool shown = LabelsShown();
    engine::Log::Info("EnableTextUI '", gameObject().name(), "': labels ",
                      shown ? "shown" : "hidden");
    // Only an object with a Text is switched, so the settings toggle, which carries this component
    // too, stays on screen when labels are hidden.
    if (gameObject().GetComponent<engine::Text>() != nullptr) gameObject().SetActive(shown);
}

void EnableTextUI::Awake() {
    ActionManager::OnEnableTextUI.Subscribe(this, [this] { SetEnableTextUI(); });
}

void EnableTextUI::OnEnable() {
    SetEnableTextUI();
    // Without notifying: showing the settings must not count as the player flipping the switch.
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) {
        toggle->SetIsOnWithoutNotify(LabelsShown());
    }
}

void EnableTextUI::OnDestroy() {
    ActionManager::OnEnableTextUI.UnsubscribeOwner(this);
}

}  // namespace game
