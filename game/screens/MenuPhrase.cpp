/*
 * Ties a caption to the language signal while it is enabled. The callback captures this, so
 * OnDisable must remove it by the same owner that OnEnable registered.
 */
#include "game/screens/MenuPhrase.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "game/state/PhraseText.h"

namespace game {

void MenuPhrase::OnEnable() {
    Show();
    engine::Localization::languageChanged().Subscribe(this, [this] { Show(); });
}

void MenuPhrase::OnDisable() {
    engine::Localization::languageChanged().UnsubscribeOwner(this);
}

void MenuPhrase::Show() {
    if (!phrase.empty()) PhraseText::Show(gameObject().GetComponent<engine::Text>(), phrase);
}

}  // namespace game
