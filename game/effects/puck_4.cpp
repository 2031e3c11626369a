#include "game/effects/puck_4.h"

#include "engine/core/GameObject.h"

namespace game {

void puck_4::Awake() {
    PuckVariant::Awake();
    if (!outer1) {
        if (engine::Transform* t = transform().Find("Outer")) outer1 = &t->gameObject();
    }
}

void puck_4::OnEnable() {
    PuckVariant::OnEnable();
    InvokeRepeating(
        [this] {
            if (engine::GameObject* outer = outer1.get())
                Turn(outer->transform(), rotationAmount, 1.0f, engine::Ease::InOutElastic);
        },
        rotationInterval, rotationInterval);
}

}  // namespace game
