#pragma once

#include "engine/core/Event.h"

namespace game {

// The process-wide power-up state that the match reads. The spawning and effects come with
// the power-ups themselves; these flags and events are what the puck, paddles and AI consult.
class PowerUpManager {
public:
    PowerUpManager() = delete;

    static inline bool isPowerupStarted = false;
    static inline bool isPlayerRedDoubleGoal = false;
    static inline bool isPlayerBlueDoubleGoal = false;

    // End the running effect; raised after a goal and when a grab is released.
    static engine::Event<>& OnPowerDown() {
        static engine::Event<> event;
        return event;
    }
};

}  // namespace game
