#include "game/screens/ChooseTeamPanel.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuManager.h"
#include "game/screens/TeamSelect.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"

namespace game {

// Rebuilds the team list from GameValues.flagSprites on every activation, after writing the league
// name into the title. The old entries are detached first, then one copy of the prefab per flag is
// filled with picture, name and index. Without a grid or a prefab only the title is refreshed.
void ChooseTeamPanel::OnEnable() {
    engine::Transform& self = transform();
    if (self.childCount() > 1)
        PhraseText::Show(self.GetChild(1)->gameObject().GetComponent<engine::Text>(),
                         GameValues.leagueName);
    engine::GameObject* grid = teamContentGLG.get();
    const engine::GameObject* entry = flagPrefab.get();
    if (grid == nullptr || entry == nullptr) return;
    // Gone from view at once: the old entries are destroyed only at the end of the frame.
    std::vector<engine::GameObject*> old;
    // Gathered before any is detached, since taking a child from its parent shifts the indices of
    // those after it.
    for (int i = 0; i < grid->transform().childCount(); ++i)
        old.push_back(&grid->transform().GetChild(i)->gameObject());
    for (engine::GameObject* o : old) {
        o->SetActive(false);
        o->transform().SetParent(nullptr);
        engine::Destroy(o);
    }
    const auto& flags = GameValues.flagSprites;
    for (size_t i = 0; i < flags.size(); ++i) {
        engine::GameObject* made = engine::Instantiate(entry, &grid->transform());
        made->SetName("Team " + std::to_string(i));
        engine::Transform& t = made->transform();
        if (t.childCount() > 0) {
            if (auto* image = t.GetChild(0)->gameObject().GetComponent<engine::Image>())
                image->sprite = flags[i];
        }
        // A null sprite has no name to show, so such an entry keeps the prefab's label, yet still
        // gets its index below.
        if (t.childCount() > 1 && flags[i] != nullptr) {
            PhraseText::Show(t.GetChild(1)->gameObject().GetComponent<engine::Text>(),
                             flags[i]->name());
        }
        if (auto* select = made->GetComponent<TeamSelect>()) {
            // The index is the flag's position in flagSprites, so skipping an entry here would put
            // the later teams out of step.
            select->teamIndex = static_cast<int>(i);
            select->menuManager = menuManager;
        }
    }
    // A new list starts at its top.
    engine::RectTransform::Of(*grid).anchoredPosition.y = 0.0f;
}

}  // namespace game
