/*
 * Keeps the win counters, streaks and win rate of a player profile; the counts must be up to date
 * before the profile is stored, because the rate is derived from them then.
 */
#include "game/screens/MatchStatistics.h"

#include <algorithm>

#include "engine/storage/JsonUtility.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/GameValues.h"

namespace game {

void MatchStatistics::CloseStreak(PlayerProfile& p) {
    if (p.currentWinStreak != 0) {
        p.bestWinStreak = std::max(p.bestWinStreak, p.currentWinStreak);
        p.currentWinStreak = 0;
    }
}

void MatchStatistics::CountWin(PlayerProfile& p) {
    p.gamesWon += 1;
    p.currentWinStreak += 1;
    p.bestWinStreak = std::max(p.bestWinStreak, p.currentWinStreak);
}

void MatchStatistics::StoreProfile() {
    PlayerProfile& p = GameValues.playerProfile;
    // A fraction, not a percentage: 3 won of 4 played gives 0.75.
    p.winRate =
        p.gamePlayed > 0 ? static_cast<float>(p.gamesWon) / static_cast<float>(p.gamePlayed) : 0.0f;
    engine::PlayerPrefs::SetString("profile", engine::JsonUtility::ToJson(p));
}

}  // namespace game
