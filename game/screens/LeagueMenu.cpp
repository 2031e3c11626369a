/*
 * Colours the cup buttons by their locks whenever the menu is shown. The cups are loaded first,
 * because the locks are read from GameValues.cupInfos, and button and record are matched by index.
 */
#include "game/screens/LeagueMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"

namespace game {

void LeagueMenu::OnEnable() {
    Tournament::LoadCups();
    engine::Transform& self = transform();
    if (self.childCount() < 3) return;
    engine::Transform* buttons = self.GetChild(2);
    // The shorter list sets the range, so neither a surplus button nor a surplus record is
    // touched.
    const int count = std::min(buttons->childCount(), static_cast<int>(GameValues.cupInfos.size()));
    for (int i = 0; i < count; ++i) {
        auto* button = buttons->GetChild(i)->gameObject().GetComponent<engine::Button>();
        if (button == nullptr) continue;
        const bool locked = GameValues.cupInfos[static_cast<size_t>(i)].locked;
        // A locked cup stays tappable: it tells which cup opens it.
        button->interactable = true;
        button->colors.normalColor =
            locked ? button->colors.disabledColor : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Transform* lock = buttons->GetChild(i)->Find("Lock");
        if (lock != nullptr) lock->gameObject().SetActive(locked);
    }
}

}  // namespace game
