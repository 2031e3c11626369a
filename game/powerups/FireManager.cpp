/*
 * Shoots bolts from the paddle that carries it at the opposing paddle and times the end of the
 * effect after a hit. Start settles who shoots at whom and begins the repeated Fire calls; each
 * FireBolt gets a reference back to this object and calls StartDestroyedPlayerRespawnTimer when it
 * hits the target. The coroutine then raises OnPowerDown. bolts_ keeps the shots so that OnDestroy
 * can remove those still in flight.
 */
#include "game/powerups/FireManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/powerups/FireBolt.h"
#include "game/powerups/PowerUpManager.h"
#include "game/state/GameValues.h"

namespace game {

FireManager::FireManager() {
    DefineOperation("Fire", &FireManager::Fire);
    DefineOperation("StartDestroyedPlayerRespawnTimer",
                    &FireManager::StartDestroyedPlayerRespawnTimer);
}

// The bolts in flight belong to one attack; a copy starts with none.
FireManager::FireManager(const FireManager& other)
    : engine::Component(other),
      firePrefab(other.firePrefab),
      fireShooter(other.fireShooter),
      fireTarget(other.fireTarget),
      powerUpManager(other.powerUpManager),
      fireSpeed(other.fireSpeed),
      interval(other.interval),
      destroyedPlayerOpponentTime(other.destroyedPlayerOpponentTime) {}

void FireManager::Start() {
    if (!powerUpManager) powerUpManager = engine::GameObject::FindObjectOfType<PowerUpManager>();
    PowerUpManager* manager = powerUpManager.get();
    if (manager == nullptr) {
        engine::Log::Warning("FireManager: no power-up manager, the attack does not fire");
        return;
    }
    // Sides already set by the creator are kept. If either is missing, both are derived from the
    // paddle that last struck the puck.
    if (!fireShooter || !fireTarget) {
        const engine::GameObject* hitter = GameValues.puckHitByLastPlayer.get();
        const std::string name = hitter != nullptr ? hitter->name() : std::string();
        if (name == "PlayerRed") {
            fireShooter = manager->playerRed;
            fireTarget = manager->playerBlue;
        } else if (name == "PlayerBlue") {
            fireShooter = manager->playerBlue;
            fireTarget = manager->playerRed;
        } else {
            return;  // nobody struck the puck: nobody to shoot at
        }
    }
    Fire();
    // Fire has just run once, so with an interval of 2 the shots come at 0, 2, 4 seconds and so
    // on.
    InvokeRepeating([this] { Fire(); }, interval, interval, "Fire");
}

void FireManager::OnDestroy() {
    // Bolts are created without a parent, so they would not go with this object.
    for (const engine::ObjectRef& bolt : bolts_) engine::Destroy(bolt.get());
    bolts_.clear();
}

void FireManager::Fire() {
    const engine::GameObject* target = fireTarget.get();
    const engine::GameObject* bolt = firePrefab.get();
    if (target == nullptr || bolt == nullptr) return;
    const engine::Vector3 s = transform().position();
    const engine::Vector2 t = target->transform().position().xy();
    PowerUpManager* manager = powerUpManager.get();
    const bool fromAi = manager != nullptr && fireShooter.get() == manager->playerBlue.get();
    engine::GameObject* shot =
        engine::Instantiate(bolt, {s.x, s.y, 0.0f}, {0.0f, 0.0f, fromAi ? 180.0f : 0.0f});
    if (shot == nullptr) return;
    if (auto* fire = shot->GetComponent<FireBolt>()) {
        fire->targetPlayer = fireTarget;
        fire->shooterPlayer = fireShooter;
        fire->fireManager = this;
    }
    // The vector is not normalised, so the impulse grows with the distance: 4 units at 0.75 give
    // 3. Without drag, the flight therefore takes the same time from any distance.
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>())
        body->AddForce((t - s.xy()) * fireSpeed, engine::ForceMode2D::Impulse);
    // References to bolts already gone are dropped, so the list does not grow with every shot.
    bolts_.erase(
        std::remove_if(bolts_.begin(), bolts_.end(), [](const engine::ObjectRef& b) { return !b; }),
        bolts_.end());
    bolts_.emplace_back(shot);
    if (manager != nullptr) manager->PlayFireShoot(s);
}

void FireManager::StartDestroyedPlayerRespawnTimer() {
    if (respawnStarted_) return;  // one hit ends the effect; later bolts find no paddle
    respawnStarted_ = true;
    StartCoroutine(StartDestroyedPlayerRespawnTimer_Coroutine());
}

engine::Routine FireManager::StartDestroyedPlayerRespawnTimer_Coroutine() {
    float timer = 0.0f;
    while (timer < destroyedPlayerOpponentTime) {
        const float step = engine::Time::deltaTime();
        timer += step;
        co_await engine::WaitForSeconds(step);
    }
    PowerUpManager::OnPowerDown().Raise();
}

}  // namespace game
