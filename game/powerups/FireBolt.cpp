/*
 * Sorts a bolt's trigger contacts into those it ignores and the one that ends it, and reports a
 * hit on the target to the FireManager that fired it.
 */
#include "game/powerups/FireBolt.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/powerups/FireManager.h"
#include "game/powerups/PowerUpManager.h"

namespace game {

void FireBolt::OnTriggerEnter2D(engine::Collider2D& other) {
    if (burst_) return;
    engine::GameObject& hit = other.gameObject();
    if (&hit == shooterPlayer.get()) return;
    const bool isTarget = &hit == targetPlayer.get();
    if (!isTarget && !hit.CompareTag("bar") && !hit.CompareTag("AiGoal") &&
        !hit.CompareTag("PlayerGoal") && !hit.CompareTag("Obstacle")) {
        return;
    }
    // Set before the effects because Destroy removes the bolt only at the end of the frame, and a
    // second contact may arrive until then.
    burst_ = true;
    FireManager* attack = fireManager.get();
    PowerUpManager* manager = attack != nullptr ? attack->powerUpManager.get() : nullptr;
    if (isTarget) {
        PowerUpManager::TakeOffTable(hit);
        if (attack != nullptr) attack->StartDestroyedPlayerRespawnTimer();
    }
    if (manager != nullptr) manager->PlayFireHit(transform().position());
    engine::Destroy(&gameObject());
}

}  // namespace game
