/*
 * Repeats a flash with sound and a kick; one that falls due while suspended is dropped, not
 * postponed.
 */
#include "game/effects/puck_14.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void puck_14::OnEnable() {
    PuckVariant::OnEnable();
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    // One draw fixes the interval until the next enabling.
    InvokeRepeating([this] { Flash(); }, 7.0f, static_cast<float>(engine::Random::Range(5, 12)));
}

void puck_14::Flash() {
    if (Suspended() || !InMatch()) return;
    if (engine::AudioSource* audio = audioSource.get()) audio->Play();
    RandomBurst(flashBang);
}

}  // namespace game
