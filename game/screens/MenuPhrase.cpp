#include "game/screens/MenuPhrase.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "game/screens/DynamicTranslation.h"

namespace game {

void MenuPhrase::OnEnable() {
    Show();
    engine::Localization::languageChanged().Subscribe(this, [this] { Show(); });
}

void MenuPhrase::OnDisable() {
    engine::Localization::languageChanged().UnsubscribeOwner(this);
}

void MenuPhrase::Show() {
    if (phrase.empty()) return;
    if (auto* text = gameObject().GetComponent<engine::Text>()) {
        text->text = engine::Localization::Translate(phrase);
        text->rightToLeft = DynamicTranslation::IsRightToLeftLanguage();
    }
}

}  // namespace game
