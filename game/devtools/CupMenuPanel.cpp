/*
 * Maps a panel name to the menu calls that bring that panel up. The steps build on each other: the
 * cup menu opens first, then a cup is chosen, then a run is made sure of, and each name returns as
 * soon as its panel is reached. The chosen cup travels through GameValues, where the later steps
 * read it.
 */
#include "game/devtools/CupMenuPanel.h"

#include "engine/core/Log.h"
#include "game/screens/MenuManager.h"
#include "game/state/GameValues.h"
#include "game/tournament/Tournament.h"

namespace game {
namespace {

// The cup the panel shows: the last one open, so a locked one follows it.
int ChosenCup() {
    int open = 0;
    // Later open cups overwrite earlier ones: open, open, locked gives 1. With no open cup or an
    // empty list the result is 0.
    for (size_t i = 0; i < GameValues.cupInfos.size(); ++i) {
        if (!GameValues.cupInfos[i].locked) open = static_cast<int>(i);
    }
    return open;
}

void ChooseCup(MenuManager& menu, int id) {
    menu.LoadFlags(GameValues.cupNames[static_cast<size_t>(id)]);
    GameValues.leagueName = GameValues.cupNames[static_cast<size_t>(id)];
    // EnsureRun uses leagueId as its index, so a cup has to be chosen before it is called.
    GameValues.leagueId = id;
}

bool EnsureRun() {
    // A stored team is the sign that the cup already has a run, which is then kept.
    if (!GameValues.cupInfos[static_cast<size_t>(GameValues.leagueId)].myTeam.empty()) return true;
    engine::Log::Info("--panel: no run of ", GameValues.leagueName,
                      "; starting one with the first team");
    return Tournament::CreateRun(0);
}

}  // namespace

bool OpenCupMenuPanel(MenuManager& menu, const std::string& panel) {
    const bool run = panel == "groupTable" || panel == "showFlagsPanel" || panel == "leagueStatus";
    // Unknown names are turned away before the menu is touched.
    if (!run && panel != "leagueVLG" && panel != "chooseTeamPanel" &&
        panel != "finishPreviousLeagueFirst")
        return false;
    menu.CallOperation("OnLeague");
    const int open = ChosenCup();
    if (panel == "leagueVLG") return true;
    if (panel == "finishPreviousLeagueFirst") {
        // The message needs a locked cup after the open one; when the open cup is the last, there
        // is none to choose.
        if (open + 1 >= Tournament::kCupCount) {
            engine::Log::Warning("--panel: every cup is open; no cup shows this message");
            return true;
        }
        const int locked = open + 1;
        // The argument is the index and the name joined by a bar, so index 2 gives "2|" followed
        // by that cup's name.
        menu.OnChooseCup(std::to_string(locked) + "|" +
                         GameValues.cupNames[static_cast<size_t>(locked)]);
        return true;
    }
    ChooseCup(menu, open);
    if (panel == "chooseTeamPanel") {
        menu.OpenVLG(menu.chooseTeamPanel.get());
        return true;
    }
    // True says that the name was recognised, even when no run could be started and the panel
    // stays closed.
    if (!EnsureRun()) return true;
    menu.OpenVLG(menu.leagueStatus.get());
    if (panel == "leagueStatus") return true;
    menu.OnLeagueSelectorResume();
    // The flags show as play is pressed, without the match that follows.
    if (panel == "showFlagsPanel") {
        // Resuming may have opened the group table, so it is hidden before the flags are shown.
        if (engine::GameObject* table = menu.groupTable.get()) table->SetActive(false);
        menu.ShowMatchFlags();
    }
    return true;
}

}  // namespace game
