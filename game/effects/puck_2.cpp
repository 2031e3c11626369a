/*
 * Turns the "Outer" child at intervals while the object's own sprite stays hidden.
 */
#include "game/effects/puck_2.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void puck_2::Awake() {
    PuckVariant::Awake();
    FindChild(outerSprite, "Outer");
}

void puck_2::OnEnable() {
    PuckVariant::OnEnable();
    TurnEvery(outerSprite, rotationAmount, 2.0f, rotationInterval, rotationInterval);
}

void puck_2::Update() {
    // Repeating this every frame undoes any enabling of the sprite elsewhere.
    if (auto* own = gameObject().GetComponent<engine::SpriteRenderer>()) own->SetEnabled(false);
}

}  // namespace game
