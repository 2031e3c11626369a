/*
 * Turns the "Outer" child and replays the "smoke" particles on a second timer.
 */
#include "game/effects/puck_6.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void puck_6::Awake() {
    PuckVariant::Awake();
    FindChild(outer1, "Outer");
}

void puck_6::OnEnable() {
    PuckVariant::OnEnable();
    FindChild(ParticleEffectObject, "smoke");
    TurnEvery(outer1, rotationAmount, 2.0f, 1.0f, 1.0f);
    // The gap between puffs is drawn once per enable and then stays the same until the next one.
    InvokeRepeating([this] { PlayParticles(ParticleEffectObject); }, 2.0f,
                    engine::Random::Range(4.0f, 7.0f));
}

}  // namespace game
