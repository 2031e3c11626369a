#pragma once

#include "engine/core/Vector2.h"
#include "game/match/Grab.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Added to the puck by the grab power-up: the puck, kinematic and without its collider, rides
// `offset` in front of the holding paddle (`targetObject`) until the power-up removes it and
// gives the puck back its collider and its dynamic body.
class PowerUpGrab : public Grab {
public:
    engine::ObjectRef& targetObject = target;
    float offset = 0.8f;

    PowerUpGrab() = default;
    PowerUpGrab(const PowerUpGrab& other) : Grab(other), offset(other.offset) {}

    void OnEnable() override;
    void Update() override;

    // Where the puck sits for a holder at `holder`; in front means towards the opponent.
    static engine::Vector2 HeldAt(const engine::GameObject& holder, float offset);
};

}  // namespace game
