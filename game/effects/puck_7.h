#pragma once

#include "engine/core/Vector3.h"
#include "game/effects/PuckVariant.h"

namespace game {

// A face that gets angry and shakes every few seconds; mass 1, drag 1.
class puck_7 : public PuckVariant {
public:
    engine::ObjectRef puckSprite;            // the child "Body"
    engine::ObjectRef ParticleEffectObject;  // the child "smoke"
    engine::ObjectRef angryFace;             // "Body/AngryFace"
    engine::ObjectRef normalFace;            // "Body/NormalFace"
    float shakeAmount = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Shake();
    void MenuShake();
    void ShowFace(bool angry);
    engine::Vector3 rest_;
};

}  // namespace game
