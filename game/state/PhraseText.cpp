/*
 * Translates a phrase, appends the suffix untranslated and sets the layout direction from the
 * current language.
 */
#include "game/state/PhraseText.h"

#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"

namespace game {

bool PhraseText::IsRightToLeftLanguage() {
    const std::string& language = engine::Localization::CurrentLanguage();
    return language == "Arabic" || language == "Hebrew";
}

void PhraseText::Show(engine::Text* text, const std::string& phrase, const std::string& suffix) {
    if (text == nullptr) return;
    text->text = engine::Localization::Translate(phrase) + suffix;
    // Set on each call, so a text shown again after a language change can switch either way.
    text->rightToLeft = IsRightToLeftLanguage();
}

}  // namespace game
