/*
 * Has the menu load the match data at once on showing, then writes the title and the play button's
 * label at the end of the frame. The title needs no current cup, but the button's label does.
 */
#include "game/screens/GroupTable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameValues.h"
#include "game/state/PhraseText.h"
#include "game/tournament/Tournament.h"

namespace game {

void GroupTable::OnEnable() {
    if (MenuManager* menu = menuManager.get()) menu->LoadMatchData();
    StartCoroutine(ShowTexts());
}

engine::Routine GroupTable::ShowTexts() {
    co_await engine::WaitForEndOfFrame();
    engine::Transform& self = transform();
    if (self.childCount() > 0)
        PhraseText::Show(self.GetChild(0)->gameObject().GetComponent<engine::Text>(),
                         GameValues.leagueName);
    const CupInfo* cup = Tournament::CurrentCup();
    if (cup == nullptr) co_return;
    const int m = cup->matchId;
    engine::Transform* play = self.Find(kPlayButton);
    if (play == nullptr || play->childCount() == 0) co_return;
    PhraseText::Show(play->GetChild(0)->gameObject().GetComponent<engine::Text>(),
                     m >= 0 && m < 3 ? GameValues.matches[static_cast<size_t>(m)]
                                     : std::string("Play Knockout"));
}

}  // namespace game
