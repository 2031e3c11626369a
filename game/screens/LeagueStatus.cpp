#include "game/screens/LeagueStatus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"

namespace game {

void LeagueStatus::OnEnable() {
    if (transform().childCount() < 2) return;
    PhraseText::Show(transform().GetChild(1)->gameObject().GetComponent<engine::Text>(),
                     GameValues.leagueName);
}

}  // namespace game
