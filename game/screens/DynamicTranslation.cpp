/*
 * Translates phrases for texts made at run time and sets their reading direction, through one
 * shared instance that callers must check for null. TranslateTextMeshString only returns the text,
 * so a caller can join several phrases before writing them; TranslateTextMesh also writes it.
 */
#include "game/screens/DynamicTranslation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "game/state/PhraseText.h"

namespace game {
namespace {

DynamicTranslation* live = nullptr;

}  // namespace

DynamicTranslation* DynamicTranslation::instance() {
    return live;
}

void DynamicTranslation::Awake() {
    if (live != nullptr && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    live = this;
}

void DynamicTranslation::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here; the check keeps it from clearing the
    // pointer to the one still live.
    if (live == this) live = nullptr;
}

bool DynamicTranslation::IsRightToLeftLanguage() {
    return PhraseText::IsRightToLeftLanguage();
}

std::string DynamicTranslation::TranslateTextMeshString(const std::string& txt,
                                                        engine::Text* textMesh) {
    // Without a text object the phrase is still translated; only the direction is skipped.
    if (textMesh != nullptr) textMesh->rightToLeft = IsRightToLeftLanguage();
    return engine::Localization::Translate(txt);
}

void DynamicTranslation::TranslateTextMesh(const std::string& txt, engine::Text* textMesh) {
    engine::Log::Info("translation: phrase \"", txt, "\"");
    const std::string text = TranslateTextMeshString(txt, textMesh);
    if (textMesh != nullptr) textMesh->text = text;
    engine::Log::Info("translation: language ", engine::Localization::CurrentLanguage());
}

}  // namespace game
