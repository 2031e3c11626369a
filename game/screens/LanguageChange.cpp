/*
 * Takes the language from the button object's name, so renaming the object changes what it
 * selects; without a menu the language is still set.
 */
#include "game/screens/LanguageChange.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "game/screens/MenuManager.h"

namespace game {

LanguageChange::LanguageChange() {
    DefineOperation("OnPress", &LanguageChange::OnPress);
}

void LanguageChange::OnPress() {
    const std::string& language = gameObject().name();
    engine::Localization::SetLanguage(language);  // stores the choice for the next start
    if (MenuManager* menu = menuManager.get()) menu->OnBackButton();
}

}  // namespace game
