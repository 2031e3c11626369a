/*
 * Couples a PostProcessLayer's enabled state to the panel's own, so Hide only has to deactivate
 * the object.
 */
#include "game/screens/RateUs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/screens/PostProcessLayer.h"

namespace game {

RateUs::RateUs() {
    DefineOperation("Hide", &RateUs::Hide);
}

void RateUs::OnEnable() {
    // An assigned layer is kept; a found one is stored, so OnDisable switches off the same
    // component.
    if (!postProcessLayer) postProcessLayer = gameObject().GetComponent<PostProcessLayer>();
    if (!postProcessLayer) {
        engine::Log::Error("RateUs: post-processing component not found");
        return;
    }
    postProcessLayer->SetEnabled(true);
}

void RateUs::OnDisable() {
    if (postProcessLayer) postProcessLayer->SetEnabled(false);
}

void RateUs::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
