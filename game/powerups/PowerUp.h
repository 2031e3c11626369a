#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactListener2D.h"
#include "game/state/GameContext.h"

namespace game {

// A pickup on the table: it goes after `lifetime` seconds, or when the puck runs into it, and
// then tells the power-up manager through `OnPowerUp`.
class PowerUp : public engine::Component, public engine::ContactListener2D {
public:
    static engine::Event<>& OnPowerUp() { return gameContext.events.OnPowerUp; }

    engine::ObjectRef pickupEffect;  // template
    float lifetime = 6.0f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    engine::Routine AutoDestroy();

private:
    bool taken_ = false;
};

}  // namespace game
