/*
 * Repeats a burst with sound while enabled, skipping any that falls due outside active play.
 */
#include "game/effects/puck_13.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void puck_13::OnEnable() {
    PuckVariant::OnEnable();
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    // The interval is drawn once per enabling; the first burst comes after 7 seconds.
    InvokeRepeating([this] { Burst(); }, 7.0f, static_cast<float>(engine::Random::Range(7, 12)));
}

void puck_13::Burst() {
    if (Suspended() || !InMatch()) return;
    RandomBurst(boom);
    if (engine::AudioSource* audio = audioSource.get()) audio->Play();
}

}  // namespace game
