#include "game/effects/puck_6.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void puck_6::Awake() {
    PuckVariant::Awake();
    if (!outer1) {
        if (engine::Transform* t = transform().Find("Outer")) outer1 = &t->gameObject();
    }
}

void puck_6::OnEnable() {
    PuckVariant::OnEnable();
    if (!ParticleEffectObject) {
        if (engine::Transform* t = transform().Find("smoke"))
            ParticleEffectObject = &t->gameObject();
    }
    InvokeRepeating(
        [this] {
            if (engine::GameObject* outer = outer1.get())
                Turn(outer->transform(), rotationAmount, 2.0f, engine::Ease::InOutElastic);
        },
        1.0f, 1.0f);
    InvokeRepeating(
        [this] {
            engine::GameObject* smoke = ParticleEffectObject.get();
            if (auto* particles =
                    smoke != nullptr ? smoke->GetComponent<engine::ParticleSystem>() : nullptr)
                particles->Play();
        },
        2.0f, engine::Random::Range(4.0f, 7.0f));
}

}  // namespace game
