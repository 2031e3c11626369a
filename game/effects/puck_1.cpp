/*
 * After the base class's enabling, requests a linear turn every 0.01 seconds, starting at once.
 */
#include "game/effects/puck_1.h"

#include "engine/core/GameObject.h"

namespace game {

void puck_1::OnEnable() {
    PuckVariant::OnEnable();
    InvokeRepeating([this] { Turn(transform(), rotationAmount, duration, engine::Ease::Linear); },
                    0.0f, 0.01f);
}

}  // namespace game
