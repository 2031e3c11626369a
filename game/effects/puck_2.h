#pragma once

#include "game/effects/PuckVariant.h"

namespace game {

// A light puck (mass 0.2) whose orbit ring swings round; its own picture stays hidden.
class puck_2 : public PuckVariant {
public:
    engine::ObjectRef outerSprite;  // the child "Outer"
    float rotationAmount = 70.0f;
    float rotationAmount2 = 5.0f;
    float rotationInterval = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
