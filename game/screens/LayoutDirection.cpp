/*
 * Mirrors the canvas on enabling as well as on each language change, because a change made while
 * it is disabled goes unheard.
 */
#include "game/screens/LayoutDirection.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/LayoutMirror.h"
#include "game/state/PhraseText.h"

namespace game {

void LayoutDirection::OnEnable() {
    Apply();
    engine::Localization::languageChanged().Subscribe(this, [this] { Apply(); });
}

void LayoutDirection::OnDisable() {
    engine::Localization::languageChanged().UnsubscribeOwner(this);
}

void LayoutDirection::Apply() {
    engine::LayoutMirror::Apply(gameObject(), PhraseText::IsRightToLeftLanguage());
}

}  // namespace game
