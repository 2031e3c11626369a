#include "game/devtools/prefs/PPrefsEditBtnForTesting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/devtools/prefs/ShowPlayerPrefsData.h"

namespace game {

PPrefsEditBtnForTesting::PPrefsEditBtnForTesting() {
    DefineOperation("OnEditButtonPressed", &PPrefsEditBtnForTesting::OnEditButtonPressed);
}

void PPrefsEditBtnForTesting::Start() {
    // The button sits on its row; the row's place under the list is the key's index.
    const engine::Transform* row = transform().parent();
    btn_id = row != nullptr ? row->GetSiblingIndex() : transform().GetSiblingIndex();
}

void PPrefsEditBtnForTesting::OnEditButtonPressed() {
    ShowPlayerPrefsData* list = gameObject().GetComponentInParent<ShowPlayerPrefsData>();
    if (list == nullptr) {
        engine::Log::Warning("PPrefsEditBtnForTesting: row ", btn_id, " is not under a list");
        return;
    }
    list->OnEditStart(btn_id);
}

}  // namespace game
