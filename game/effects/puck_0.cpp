/*
 * Schedules its turn once in Start, since repeats that survive hiding would pile up if OnEnable
 * added them.
 */
#include "game/effects/puck_0.h"

#include "engine/core/GameObject.h"

namespace game {

void puck_0::Start() {
    InvokeRepeating([this] { Turn(transform(), rotationAmount, 1.0f, engine::Ease::InOutElastic); },
                    rotationInterval, rotationInterval);
}

void puck_0::OnDisable() {
    PutPhysicsBack();
}

}  // namespace game
