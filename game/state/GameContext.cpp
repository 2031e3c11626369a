/*
 * Holds the process-wide context and resets it by assignment in place, so references into it, such
 * as GameValues, stay valid.
 */
#include "game/state/GameContext.h"

namespace game {

GameContext gameContext;
class GameValues& GameValues = gameContext.values;

void GameContext::Reset() {
    gameContext = GameContext{};
}

}  // namespace game
