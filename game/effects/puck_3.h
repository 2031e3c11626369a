#pragma once

#include "engine/core/Vector3.h"
#include "game/effects/PuckVariant.h"

namespace game {

// Rings that breathe and turn; a puck with drag 1.
class puck_3 : public PuckVariant {
public:
    float zoomScaleFactor = 2.0f;  // per cent
    float zoomDuration = 1.0f;
    float rotationAngle = 180.0f;
    engine::ObjectRef obj1;  // the child "Ring"
    engine::ObjectRef obj2;  // the child "Inner"

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Zoom();
    void TurnRings();
    engine::Vector3 restScale_ = engine::Vector3::one();
};

}  // namespace game
