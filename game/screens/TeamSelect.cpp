#include "game/screens/TeamSelect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/screens/MenuManager.h"
#include "game/tournament/Tournament.h"

namespace game {

TeamSelect::TeamSelect() {
    DefineOperation("OnSelect", &TeamSelect::OnSelect);
}

void TeamSelect::OnEnable() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Subscribe(this, [this] { OnSelect(); });
}

void TeamSelect::OnDisable() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.UnsubscribeOwner(this);
}

void TeamSelect::OnSelect() {
    // The rules log why a run could not be made; the choice then stays on screen.
    if (!Tournament::CreateRun(teamIndex)) return;
    if (MenuManager* menu = menuManager.get()) menu->OnGroupTable();
}

}  // namespace game
