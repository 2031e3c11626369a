#include "game/effects/PuckSkinCover.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/PuckScript.h"
#include "game/state/GameValues.h"

namespace game {

void PuckSkinCover::OnEnable() {
    ShowStill(*this, false);
}

void PuckSkinCover::OnDisable() {
    // A puck in the net stays out of sight until it is served.
    if (!PuckScript::WasGoal) ShowStill(*this, true);
}

void PuckSkinCover::ShowStill(engine::Component& self, bool visible) {
    if (GameValues.gameMode != 0) return;
    engine::Transform* puck = self.transform().parent();
    if (puck == nullptr) return;
    if (auto* still = puck->gameObject().GetComponent<engine::SpriteRenderer>())
        still->SetEnabled(visible);
}

}  // namespace game
