/*
 * Brings a save to the state the cup screens need, first by writing the stored level and the cup
 * locks, then by entering results through the tournament code. OpenUpTo raises the level index if
 * it is too low, then loads, unlocks and stores the cups. PlayGroupStage makes the cup the current
 * one in GameValues and plays its record forward there. It does not look at the locked flag
 * itself, so opening the cup is a separate call.
 */
#include "game/devtools/CupSave.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/match/ScoreScript.h"
#include "game/screens/LeagueBtn.h"
#include "game/state/GameValues.h"
#include "game/state/JsonHelper.h"
#include "game/tournament/FlagList.h"
#include "game/tournament/Tournament.h"

namespace game::CupSave {

void OpenUpTo(int cup) {
    using engine::PlayerPrefs;
    const int level = PlayerPrefs::GetInt("unlockedLevelIndex", 0);
    if (level < LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR) {
        // Opened as a won match opens a level: not played yet, so the ladder marks it new.
        std::vector<int> unplayed;
        if (PlayerPrefs::HasKey("UnplayedLevelsIndex"))
            unplayed = JsonHelper::FromJson<int>(PlayerPrefs::GetString("UnplayedLevelsIndex"));
        if (std::find(unplayed.begin(), unplayed.end(), LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR) ==
            unplayed.end())
            unplayed.push_back(LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR);
        // Both keys go in one transaction, so the level cannot be stored as open without its entry
        // in the unplayed list.
        PlayerPrefs::Transaction open;
        if (!PlayerPrefs::SetInt("unlockedLevelIndex", LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR) ||
            !PlayerPrefs::SetString("UnplayedLevelsIndex", JsonHelper::ToJson(unplayed)) ||
            !open.Commit())
            engine::Log::Error("cup save: level 20 was not stored");
    }
    Tournament::LoadCups();
    auto& cups = GameValues.cupInfos;
    // Only ever unlocks: with cup 2, cups 0 to 2 open and the later ones keep the flag they had.
    for (int i = 0; i <= cup && i < static_cast<int>(cups.size()); ++i)
        cups[static_cast<size_t>(i)].locked = false;
    Tournament::StoreCups();
    engine::Log::Info("cup save: level ", std::max(level, LeagueBtn::UNLOCK_LEAGUE_LEVEL_VAR) + 1,
                      " reached and the cups up to ",
                      GameValues::cupNames[static_cast<size_t>(cup)], " open");
}

bool PlayGroupStage(int cup) {
    GameValues.leagueId = cup;
    GameValues.leagueName = GameValues::cupNames[static_cast<size_t>(cup)];
    if (GameValues.cupInfos.size() != static_cast<size_t>(Tournament::kCupCount))
        Tournament::LoadCups();
    FlagList::LoadFlags(GameValues.leagueName);
    CupInfo* info = &GameValues.cupInfos[static_cast<size_t>(cup)];
    if (info->myTeam.empty()) {
        if (!Tournament::CreateRun(0)) return false;
        // Fetched again, since a pointer into the vector would dangle if CreateRun rebuilt it.
        info = &GameValues.cupInfos[static_cast<size_t>(cup)];
        engine::Log::Info("cup save: a new run of the ", GameValues.leagueName, " with ",
                          info->myTeam);
    }
    // The loop relies on MatchEnd to move matchId on. A run stored at match 1 gets two more wins,
    // one already at 3 gets none.
    while (info->matchId < 3) {
        ScoreScript::EnterGroupResult(*info, info->matchId, 2, 0);
        Tournament::MatchEnd();
    }
    return true;
}

}  // namespace game::CupSave
