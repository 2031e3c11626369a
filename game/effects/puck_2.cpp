#include "game/effects/puck_2.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void puck_2::Awake() {
    PuckVariant::Awake();
    if (!outerSprite) {
        if (engine::Transform* t = transform().Find("Outer")) outerSprite = &t->gameObject();
    }
}

void puck_2::OnEnable() {
    PuckVariant::OnEnable();
    InvokeRepeating(
        [this] {
            if (engine::GameObject* outer = outerSprite.get())
                Turn(outer->transform(), rotationAmount, 2.0f, engine::Ease::InOutElastic);
        },
        rotationInterval, rotationInterval);
}

void puck_2::Update() {
    if (auto* own = gameObject().GetComponent<engine::SpriteRenderer>()) own->SetEnabled(false);
}

}  // namespace game
