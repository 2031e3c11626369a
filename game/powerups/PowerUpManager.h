#pragma once

#include "engine/core/Event.h"
#include "game/state/GameContext.h"

namespace game {

// The process-wide power-up state that the match reads. The spawning and effects come with
// the power-ups themselves; these flags and events are what the puck, paddles and AI consult.
// They live in the game context, so play on the table reads them without seeing this class.
class PowerUpManager {
public:
    PowerUpManager() = delete;

    static inline bool& isPowerupStarted = gameContext.match.isPowerupStarted;
    static inline bool& isPlayerRedDoubleGoal = gameContext.match.isPlayerRedDoubleGoal;
    static inline bool& isPlayerBlueDoubleGoal = gameContext.match.isPlayerBlueDoubleGoal;

    // End the running effect; raised after a goal and when a grab is released.
    static engine::Event<>& OnPowerDown() { return gameContext.events.OnPowerDown; }
};

}  // namespace game
