#include "game/powerups/PowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

void PowerUp::Start() {
    StartCoroutine(AutoDestroy());
}

engine::Routine PowerUp::AutoDestroy() {
    co_await engine::WaitForSeconds(lifetime);
    engine::Destroy(&gameObject());
}

void PowerUp::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only the puck takes a pickup ("Puck" and any name that begins so); and only once, though
    // the same step may report it twice.
    if (taken_ || other.gameObject().name().rfind("Puck", 0) != 0) return;
    taken_ = true;
    if (const engine::GameObject* effect = pickupEffect.get())
        engine::Instantiate(effect, transform().position(), transform().eulerAngles());
    engine::Destroy(&gameObject());
    OnPowerUp().Raise();
}

}  // namespace game
