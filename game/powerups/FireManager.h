#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

namespace game {

class PowerUpManager;

// The fire attack, a child of the hitter's paddle: fires a bolt at the opponent's paddle at
// once and every `interval` seconds; a bolt that hits takes the paddle off the table and ends
// the effect `destroyedPlayerOpponentTime` later.
class FireManager : public engine::Component {
public:
    engine::ObjectRef firePrefab;  // template: body, trigger collider, FireBolt
    engine::ObjectRef fireShooter;
    engine::ObjectRef fireTarget;
    engine::Ref<PowerUpManager> powerUpManager;
    float fireSpeed = 0.75f;  // impulse per unit of distance to the target
    float interval = 2.0f;
    float destroyedPlayerOpponentTime = 4.0f;

    FireManager();
    FireManager(const FireManager& other);

    void Start() override;
    void OnDestroy() override;

    void Fire();
    void StartDestroyedPlayerRespawnTimer();
    engine::Routine StartDestroyedPlayerRespawnTimer_Coroutine();

    // The bolts in flight; they fly free of the paddle that carries the attack.
    const std::vector<engine::ObjectRef>& bolts() const { return bolts_; }

private:
    std::vector<engine::ObjectRef> bolts_;
    bool respawnStarted_ = false;
};

}  // namespace game
