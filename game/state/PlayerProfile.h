#pragma once

#include <string>
#include <vector>

#include "engine/storage/JsonUtility.h"

namespace game {

// The player's profile and statistics, stored as JSON under "profile".
struct PlayerProfile {
    std::string playerName;
    int xp = 0;
    int gamesWon = 0;
    int gamesLost = 0;
    float winRate = 0.0f;
    int gamePlayed = 0;
    int currentWinStreak = 0;
    int bestWinStreak = 0;
    int winEasy = 0;
    int winMedium = 0;
    int winHard = 0;
    // Indexed like GameValues.cupNames: African, Asian, American, European, World Cup.
    std::vector<int> numberOfCupWins = std::vector<int>(5, 0);
};

NEON_JSON_RECORD(PlayerProfile, playerName, xp, gamesWon, gamesLost, winRate, gamePlayed,
                 currentWinStreak, bestWinStreak, winEasy, winMedium, winHard, numberOfCupWins);

}  // namespace game
