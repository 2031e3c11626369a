#include "game/effects/puck_5.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void puck_5::Awake() {
    PuckVariant::Awake();
    if (!outer1) {
        if (engine::Transform* t = transform().Find("Outer")) outer1 = &t->gameObject();
    }
}

void puck_5::OnEnable() {
    PuckVariant::OnEnable();
    ShowBody(true);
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
    InvokeRepeating([this] { Vanish(); }, static_cast<float>(engine::Random::Range(1, 3)),
                    engine::Random::Range(6.0f, 8.0f));
}

void puck_5::OnDisable() {
    ShowBody(true);
    StopCoroutine(reappear_);
    PuckVariant::OnDisable();
}

void puck_5::ShowBody(bool visible) {
    engine::Transform& t = transform();
    for (int i = 1; i <= 2 && i < t.childCount(); ++i) {
        if (auto* image = t.GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>())
            image->SetEnabled(visible);
    }
}

void puck_5::PlaySmoke() {
    if (engine::GameObject* smoke = ParticleEffectObject.get()) {
        if (auto* particles = smoke->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
}

void puck_5::Vanish() {
    ShowBody(false);
    PlaySmoke();
    if (gameObject().activeInHierarchy()) reappear_ = StartCoroutine(Reappear());
}

engine::Routine puck_5::Reappear() {
    disableDuration = engine::Random::Range(1.5f, 2.5f);
    co_await engine::WaitForSeconds(disableDuration);
    ShowBody(true);
    PlaySmoke();
}

}  // namespace game
