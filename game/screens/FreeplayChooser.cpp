/*
 * Steps through a container's items, with the stored index as the only record of the choice. Next
 * and Previous work out a wrapped index and hand it to Choose, which checks it, stores it, applies
 * it and redraws the number.
 */
#include "game/screens/FreeplayChooser.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/screens/StoredProgress.h"

namespace game {

FreeplayChooser::FreeplayChooser() {
    DefineOperation("Next", &FreeplayChooser::Next);
    DefineOperation("Previous", &FreeplayChooser::Previous);
    DefineOperation("Choose", &FreeplayChooser::Choose);
}

void FreeplayChooser::OnEnable() {
    ShowValue();
}

int FreeplayChooser::selected() const {
    const int count = StoredProgress::SelectionCount(container);
    const int value = engine::PlayerPrefs::GetInt(container + " SelectedBtnIndex");
    // A stored index outside the present item count falls back to the first item.
    return value >= 0 && value < count ? value : 0;
}

void FreeplayChooser::Next() {
    const int count = StoredProgress::SelectionCount(container);
    if (count > 0) Choose((selected() + 1) % count);
}

void FreeplayChooser::Previous() {
    const int count = StoredProgress::SelectionCount(container);
    // Adding count before the remainder keeps the value from going negative: from item 0 of 4, (0
    // + 4 - 1) % 4 gives 3.
    if (count > 0) Choose((selected() + count - 1) % count);
}

void FreeplayChooser::Choose(int index) {
    const int count = StoredProgress::SelectionCount(container);
    if (index < 0 || index >= count) {
        engine::Log::Warning("free play: ", container, " has no item ", index);
        return;
    }
    engine::PlayerPrefs::SetInt(container + " SelectedBtnIndex", index);
    StoredProgress::ApplySelection(container, index);
    ShowValue();
}

void FreeplayChooser::ShowValue() {
    if (engine::Text* t = valueText.get()) t->text = caption + std::to_string(selected() + 1);
}

}  // namespace game
