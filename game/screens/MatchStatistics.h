#pragma once

#include "game/state/PlayerProfile.h"

namespace game {

// The profile's share of a match end, for both match-end paths of the match screen.
class MatchStatistics {
public:
    MatchStatistics() = delete;

    // A win or a streak that ends: the best streak keeps the longer one.
    static void CloseStreak(PlayerProfile& profile);
    static void CountWin(PlayerProfile& profile);
    // winRate recomputed, then "profile" stored.
    static void StoreProfile();
};

}  // namespace game
