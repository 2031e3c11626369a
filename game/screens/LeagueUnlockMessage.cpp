#include "game/screens/LeagueUnlockMessage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"

namespace game {

void LeagueUnlockMessage::OnEnable() {
    engine::Transform& self = transform();
    if (self.childCount() < 2 || self.GetChild(1)->childCount() < 1) return;
    auto* text = self.GetChild(1)->GetChild(0)->gameObject().GetComponent<engine::Text>();
    // Only cups 1 to 4 are ever locked; a stray 0 names the first cup rather than none.
    const int previous = std::max(GameValues.leagueId - 1, 0);
    const std::string& cup = GameValues.cupNames[static_cast<size_t>(
        std::min(previous, static_cast<int>(GameValues.cupNames.size()) - 1))];
    PhraseText::Show(text, "Finish " + cup + " to unlock this");
}

}  // namespace game
