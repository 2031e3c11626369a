#include "game/screens/TeamSelect.h"

#include "game/screens/MenuManager.h"
#include "game/tournament/Tournament.h"

namespace game {

TeamSelect::TeamSelect() {
    DefineOperation("OnSelect", &TeamSelect::OnSelect);
}

void TeamSelect::OnSelect() {
    // The rules log why a run could not be made; the choice then stays on screen.
    if (!Tournament::CreateRun(teamIndex)) return;
    if (MenuManager* menu = menuManager.get()) menu->OnGroupTable();
}

}  // namespace game
