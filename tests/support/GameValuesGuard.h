/*
 * Saves a set of shared GameValues fields when constructed and writes them back when destroyed, so
 * a test may change them freely. Holding the guard as a local or a fixture member is enough,
 * because the destructor also runs when a failed ASSERT leaves the test early.
 */
#pragma once

#include <string>
#include <vector>

#include "game/state/GameValues.h"
#include "game/tournament/CupInfo.h"

namespace game::testing {

// Puts back every shared field the match and match-screen tests change.
class GameValuesGuard {
public:
    // Takes copies, so later changes to the cups or the profile's own fields do not reach what is
    // saved. Construct the guard before the first change, or the changed value is what gets put
    // back.
    GameValuesGuard()
        : gameMode_(GameValues::gameMode),
          isLevelGame_(GameValues::isLevelGame),
          currentLevelIndex_(GameValues::currentLevelIndex),
          unlockedLevelIndex_(GameValues::unlockedLevelIndex),
          totalLevels_(GameValues::totalLevels),
          goalDeviation_(GameValues::goalDeviation),
          minGoalNumber_(GameValues::minGoalNumber),
          mapDataIndex_(GameValues::mapDataIndex),
          isMultiplayer_(GameValues::IsMultiplayer),
          difficulty_(GameValues::Difficulty),
          pause_(GameValues::pause),
          isGameLoading_(GameValues::isGameLoading),
          vibrate_(GameValues::vibrate),
          cupInfos_(GameValues::cupInfos),
          leagueId_(GameValues::leagueId),
          leagueName_(GameValues::leagueName),
          cupInfoJSON_(GameValues::cupInfoJSON),
          playerProfile_(GameValues::playerProfile),
          unplayedLevelsIndex_(GameValues::unplayedLevelsIndex),
          earnedCoinAmount_(GameValues::earnedCoinAmount),
          puckSpriteNum_(GameValues::puckSpriteNum) {}
    // Assigns without comparing, so whatever was set during the guard's life is overwritten.
    // Nested guards unwind from the inside out, and the outermost one's values stand at the end.
    ~GameValuesGuard() {
        GameValues::gameMode = gameMode_;
        GameValues::isLevelGame = isLevelGame_;
        GameValues::currentLevelIndex = currentLevelIndex_;
        GameValues::unlockedLevelIndex = unlockedLevelIndex_;
        GameValues::totalLevels = totalLevels_;
        GameValues::goalDeviation = goalDeviation_;
        GameValues::minGoalNumber = minGoalNumber_;
        GameValues::mapDataIndex = mapDataIndex_;
        GameValues::IsMultiplayer = isMultiplayer_;
        GameValues::Difficulty = difficulty_;
        GameValues::pause = pause_;
        GameValues::isGameLoading = isGameLoading_;
        GameValues::vibrate = vibrate_;
        GameValues::cupInfos = cupInfos_;
        GameValues::leagueId = leagueId_;
        GameValues::leagueName = leagueName_;
        GameValues::cupInfoJSON = cupInfoJSON_;
        GameValues::playerProfile = playerProfile_;
        GameValues::unplayedLevelsIndex = unplayedLevelsIndex_;
        GameValues::earnedCoinAmount = earnedCoinAmount_;
        GameValues::puckSpriteNum = puckSpriteNum_;
    }
    // A copy would write the same old values back a second time, perhaps over changes made after
    // the first guard had gone.
    GameValuesGuard(const GameValuesGuard&) = delete;
    GameValuesGuard& operator=(const GameValuesGuard&) = delete;

private:
    // A further field needs three entries: a member here, its copy in the constructor and its
    // assignment in the destructor. Members are initialised in the order declared here, so keep
    // the constructor's list in the same order.
    int gameMode_;
    bool isLevelGame_;
    int currentLevelIndex_;
    int unlockedLevelIndex_;
    int totalLevels_;
    int goalDeviation_;
    int minGoalNumber_;
    int mapDataIndex_;
    bool isMultiplayer_;
    GameValues::Difficulties difficulty_;
    bool pause_;
    bool isGameLoading_;
    bool vibrate_;
    std::vector<CupInfo> cupInfos_;
    int leagueId_;
    std::string leagueName_;
    std::string cupInfoJSON_;
    PlayerProfile playerProfile_;
    std::vector<int> unplayedLevelsIndex_;
    int earnedCoinAmount_;
    int puckSpriteNum_;
};

}  // namespace game::testing
