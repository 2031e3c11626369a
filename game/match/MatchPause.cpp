/*
 * Derives GameValues.pause from a count of holds and a separate player flag, both kept in
 * gameContext.match. Taking either one sets the pause, and LetGo clears it only when the count is
 * zero and the flag is off.
 */
#include "game/match/MatchPause.h"

#include "game/state/GameContext.h"

namespace game {

MatchPause::Hold::Hold() {
    ++gameContext.match.pauseHolds;
    GameValues.pause = true;
}

MatchPause::Hold::~Hold() {
    Release();
}

void MatchPause::Hold::Release() {
    // Makes a Release followed by the destructor count down once.
    if (!held_) return;
    held_ = false;
    auto& match = gameContext.match;
    // A fresh context (a test's) may outlive the hold that counted in the old one.
    if (match.pauseHolds > 0) --match.pauseHolds;
    LetGo();
}

void MatchPause::LetGo() {
    const auto& match = gameContext.match;
    if (match.pauseHolds == 0 && !match.isPausedByPlayer) GameValues.pause = false;
}

void MatchPause::PauseByPlayer() {
    gameContext.match.isPausedByPlayer = true;
    GameValues.pause = true;
}

void MatchPause::ResumeByPlayer() {
    gameContext.match.isPausedByPlayer = false;
    LetGo();
}

bool MatchPause::IsPausedByPlayer() {
    return gameContext.match.isPausedByPlayer;
}

void MatchPause::ForgetPlayerPause() {
    // Leaves GameValues.pause untouched, unlike ResumeByPlayer.
    gameContext.match.isPausedByPlayer = false;
}

}  // namespace game
