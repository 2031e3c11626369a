/*
 * Upgrades the stored player data by making sure level 0 is on the unplayed list and recording the
 * game's data phase beside it. Start runs the upgrade, which takes the stored list if there is
 * one, writes list and phase under one transaction, and updates GameValues last.
 */
#include "game/screens/UserPhaseHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"

namespace game {

using engine::PlayerPrefs;

UserPhaseHandler::UserPhaseHandler() {
    DefineOperation("SetUserPhase", &UserPhaseHandler::SetUserPhase);
}

void UserPhaseHandler::Start() {
    unlockedLevelIndex = PlayerPrefs::GetInt("unlockedLevelIndex");
    SetUserPhase();
}

void UserPhaseHandler::SetUserPhase() {
    // An older save may list levels already: they keep their first-win reward.
    std::vector<int> unplayed = GameValues.unplayedLevelsIndex;
    if (PlayerPrefs::HasKey("UnplayedLevelsIndex"))
        unplayed = JsonHelper::FromJson<int>(PlayerPrefs::GetString("UnplayedLevelsIndex"));
    // Inserted only when missing, so running again adds no duplicate: [3, 5] becomes [0, 3, 5] and
    // then stays so.
    if (std::find(unplayed.begin(), unplayed.end(), 0) == unplayed.end())
        unplayed.insert(unplayed.begin(), 0);
    PlayerPrefs::Transaction upgrade;
    if (!PlayerPrefs::SetString("UnplayedLevelsIndex", JsonHelper::ToJson(unplayed)) ||
        !PlayerPrefs::SetInt("userPhase", GameValues.latestGamePhase) || !upgrade.Commit()) {
        engine::Log::Error("user phase: the level list was not stored; the next start tries again");
        return;
    }
    // Moved only after the commit, so a failed write leaves the list in memory as it was.
    GameValues.unplayedLevelsIndex = std::move(unplayed);
    engine::Log::Info("user phase: stored data upgraded to phase ", GameValues.latestGamePhase);
}

}  // namespace game
