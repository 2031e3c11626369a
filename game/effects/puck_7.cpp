/*
 * Shakes a puck with two faces in one of two ways. In a match the whole body shakes with the angry
 * face showing; elsewhere only the angry face shakes, with the normal one hidden meanwhile.
 * OnEnable picks the way, and both shakes share one tween id, so OnDisable can stop either before
 * it puts the body and faces back.
 */
#include "game/effects/puck_7.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr const char* kShakeId = "puck_7 shake";

void SetActive(const engine::ObjectRef& o, bool active) {
    if (engine::GameObject* g = o.get()) g->SetActive(active);
}

}  // namespace

void puck_7::Awake() {
    PuckVariant::Awake();
    FindChild(puckSprite, "Body");
    FindChild(ParticleEffectObject, "smoke");
    FindChild(angryFace, "Body/AngryFace");
    FindChild(normalFace, "Body/NormalFace");
    // Noted before the first shake, because Shake and OnDisable both return the body to this spot.
    if (engine::GameObject* body = puckSprite.get()) rest_ = body->transform().localPosition();
}

void puck_7::OnEnable() {
    PuckVariant::OnEnable();
    if (InMatch()) {
        InvokeRepeating([this] { Shake(); }, static_cast<float>(engine::Random::Range(3, 6)),
                        static_cast<float>(engine::Random::Range(5, 10)));
    } else {
        ShowFace(false);
        InvokeRepeating([this] { MenuShake(); }, 2.0f, 2.0f);
    }
}

void puck_7::OnDisable() {
    PuckVariant::OnDisable();
    engine::Tweens::Kill(kShakeId);
    if (engine::GameObject* body = puckSprite.get()) body->transform().SetLocalPosition(rest_);
    ShowFace(false);
}

void puck_7::ShowFace(bool angry) {
    SetActive(angryFace, angry);
    // The normal face is on in both cases; only MenuShake turns it off, and its callback turns it
    // on again.
    SetActive(normalFace, true);
}

void puck_7::Shake() {
    engine::GameObject* body = puckSprite.get();
    if (body == nullptr) return;
    SetActive(angryFace, true);
    const float dx = engine::Random::Range(-shakeAmount, shakeAmount);
    const float dy = engine::Random::Range(-shakeAmount, shakeAmount);
    engine::Transform* t = &body->transform();
    const engine::Vector3 rest = rest_;
    engine::Tweens::ShakePosition(*t, 1.0f, 0.1f, 50, 60.0f)
        .SetId(kShakeId)
        .SetTarget(gameObject().lifetime())
        .OnComplete([this, t, rest] {
            // The jolt of each shake would otherwise walk the face off the puck.
            t->SetLocalPosition(rest);
            ShowFace(false);
        });
    // The jolt comes on top of the tween: with shakeAmount 0.1 it moves the body by at most 0.1 on
    // each axis.
    t->SetLocalPosition(t->localPosition() + engine::Vector3{dx, dy, 0.0f});
    PlayParticles(ParticleEffectObject);
}

void puck_7::MenuShake() {
    engine::GameObject* angry = angryFace.get();
    // Leaving here keeps the normal face on when there is no angry one to take its place.
    if (angry == nullptr) return;
    SetActive(normalFace, false);
    SetActive(angryFace, true);
    engine::Tweens::ShakePosition(angry->transform(), 1.0f, 0.1f, 50, 10.0f)
        .SetId(kShakeId)
        .SetTarget(gameObject().lifetime())
        .OnComplete([this] { SetActive(normalFace, true); });
    PlayParticles(ParticleEffectObject);
}

}  // namespace game
