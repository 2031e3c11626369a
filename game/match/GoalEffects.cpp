/*
 * Chooses a goal's celebration from who scored and by how much, and dresses the two goal emitters.
 * Play maps side and lead to one of six calls on the effects manager. Colour gives each emitter
 * its side's colour and puts the ripple image on the emitter's first child.
 */
#include "game/match/GoalEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/match/ParticleEffectManager.h"

namespace game {

void GoalEffects::Play(ParticleEffectManager& effects, bool playerScored, int lead) {
    if (playerScored) {
        // A lead of 0 or below, as after an equaliser, shows the first effect; 2 shows the second
        // and 3 or more the third.
        if (lead <= 1) {
            effects.GoalEffect_1();
        } else if (lead == 2) {
            effects.GoalEffect_2();
        } else {
            effects.GoalEffect_3();
        }
    } else {
        if (lead <= 1) {
            effects.GoalEffect_4();
        } else if (lead == 2) {
            effects.GoalEffect_5();
        } else {
            effects.GoalEffect_6();
        }
    }
}

void GoalEffects::Colour(const engine::ObjectRef& blueEmitter, const engine::ObjectRef& redEmitter,
                         engine::Material& material, engine::Color player, engine::Color opponent,
                         const std::shared_ptr<engine::Sprite>& rippleBlue,
                         const std::shared_ptr<engine::Sprite>& rippleRed) {
    struct Side {
        const engine::ObjectRef& effect;
        engine::Color color;
        const std::shared_ptr<engine::Sprite>& ripple;
    };
    const Side sides[] = {{blueEmitter, player, rippleBlue}, {redEmitter, opponent, rippleRed}};
    for (const Side& side : sides) {
        engine::GameObject* effect = side.effect.get();
        if (effect == nullptr) continue;
        // Both sides share this one material, so the colour is set just before it is assigned; the
        // caller's material ends with the colour of the last emitter found.
        material.SetColor("_Color", side.color);
        if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->material = material;
        engine::Transform& t = effect->transform();
        if (t.childCount() == 0 || !side.ripple) continue;
        if (auto* inner = t.GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>()) {
            inner->material.SetTexture("_MainTex", side.ripple->texture());
        }
    }
}

}  // namespace game
