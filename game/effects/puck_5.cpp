/*
 * Turns the outer ring and, on a timer, hides the body pictures and brings them back after a
 * random wait. Vanish hides them and starts Reappear, and both play the smoke. OnDisable shows the
 * pictures again and stops a waiting Reappear.
 */
#include "game/effects/puck_5.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void puck_5::Awake() {
    PuckVariant::Awake();
    FindChild(outer1, "Outer");
}

void puck_5::OnEnable() {
    PuckVariant::OnEnable();
    ShowBody(true);
    FindChild(ParticleEffectObject, "smoke");
    TurnEvery(outer1, rotationAmount, 2.0f, 1.0f, 1.0f);
    // The period is drawn once per enable. Its minimum of 6 seconds outlasts the longest absence
    // of 2.5, so the body is back before the next Vanish.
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
    // Child 0 is left alone; the childCount test covers an object with fewer than three children.
    for (int i = 1; i <= 2 && i < t.childCount(); ++i) {
        if (auto* image = t.GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>())
            image->SetEnabled(visible);
    }
}

void puck_5::Vanish() {
    ShowBody(false);
    PlayParticles(ParticleEffectObject);
    if (gameObject().activeInHierarchy()) reappear_ = StartCoroutine(Reappear());
}

engine::Routine puck_5::Reappear() {
    disableDuration = engine::Random::Range(1.5f, 2.5f);
    co_await engine::WaitForSeconds(disableDuration);
    ShowBody(true);
    PlayParticles(ParticleEffectObject);
}

}  // namespace game
