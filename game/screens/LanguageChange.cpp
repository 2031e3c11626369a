#include "game/screens/LanguageChange.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/screens/MenuManager.h"
#include "game/screens/StoredProgress.h"

namespace game {

LanguageChange::LanguageChange() {
    DefineOperation("OnPress", &LanguageChange::OnPress);
}

void LanguageChange::OnPress() {
    const std::string& language = gameObject().name();
    if (engine::Localization::SetLanguage(language)) {
        engine::PlayerPrefs::SetString(StoredProgress::kLanguageKey, language);
    }
    if (MenuManager* menu = menuManager.get()) menu->OnBackButton();
}

}  // namespace game
