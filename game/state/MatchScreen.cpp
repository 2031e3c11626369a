/*
 * Looks up the current match screen in the shared game context.
 */
#include "game/state/MatchScreen.h"

#include "game/state/GameContext.h"

namespace game {

MatchScreen* MatchScreen::Current() {
    return gameContext.matchScreen;
}

}  // namespace game
