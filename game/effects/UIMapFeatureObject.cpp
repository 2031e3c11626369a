/*
 * Slides a shop icon back and forth, with the axis chosen by the item id of the button above it.
 * OnEnable reads that id and sets the first target from the icon's own size; Update moves towards
 * the target and picks the next one on arrival. OnDisable restores the position and multiplier
 * that Start saved, so each showing begins from the same state.
 */
#include "game/effects/UIMapFeatureObject.h"

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/IShopItemId.h"

namespace game {

namespace {

bool AnyOf(int id, std::initializer_list<int> ids) {
    for (int candidate : ids) {
        if (candidate == id) return true;
    }
    return false;
}

}  // namespace

// The ids match the ObstacleBehaviour values in the header. An id in neither this list nor the
// vertical one keeps both axes where they are once Update picks a new target.
bool UIMapFeatureObject::MovesHorizontally(int id) {
    return AnyOf(id, {2, 4, 8, 9, 12, 14});
}
bool UIMapFeatureObject::MovesVertically(int id) {
    return AnyOf(id, {5, 13, 15});
}
bool UIMapFeatureObject::OnlySpins(int id) {
    return AnyOf(id, {7, 11});
}

int UIMapFeatureObject::ButtonId() const {
    // The search begins at the parent and stops at the nearest ancestor that carries an
    // IShopItemId.
    for (engine::Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (const auto* button = dynamic_cast<const IShopItemId*>(component.get())) {
                return button->ShopItemId();
            }
        }
    }
    engine::Log::Warning("UIMapFeatureObject '", gameObject().name(),
                         "': no shop item button above it; the icon stands still");
    return 0;
}

void UIMapFeatureObject::Start() {
    // Start runs after the first OnEnable; the defaults are taken once, before any swing moved.
    if (started_) return;
    started_ = true;
    defaultPos = engine::RectTransform::Of(gameObject()).anchoredPosition;
    defaultTargetPosMultiplier = targetPosMultiplier;
}

void UIMapFeatureObject::OnEnable() {
    const engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    // OnEnable comes before the engine's own Start call, so the defaults are saved here first;
    // started_ makes the later call do nothing.
    if (!started_) Start();
    targetPointX = 2.0f * rect.rect().width / 3.0f;
    targetPointY = 2.0f * rect.rect().height / 3.0f;
    currentObstacleBehaviour = ButtonId();
    const engine::Vector2 current = rect.anchoredPosition;
    const auto multiplier = static_cast<float>(targetPosMultiplier);
    targetPosition.x = OnlySpins(currentObstacleBehaviour) ? current.x : targetPointX * multiplier;
    targetPosition.y =
        MovesVertically(currentObstacleBehaviour) ? targetPointY * multiplier : current.y;
}

void UIMapFeatureObject::Update() {
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    rect.anchoredPosition = engine::Vector2::MoveTowards(rect.anchoredPosition, targetPosition,
                                                         movementSpeed * engine::Time::deltaTime());
    const engine::Vector2 gap = rect.anchoredPosition - targetPosition;
    // This is a squared distance, so arrival means within 0.00001 units.
    if (engine::Vector2::Dot(gap, gap) >= 1e-10f) return;
    targetPosMultiplier = -targetPosMultiplier;
    const auto multiplier = static_cast<float>(targetPosMultiplier);
    const engine::Vector2 current = rect.anchoredPosition;
    // The multiplier alternates between 1 and -1, so the target changes sign only on every other
    // arrival. With a width of 90 and a multiplier of 1, the first target is 60 and the next -60;
    // on reaching -60 the product stays -60, and the following update turns it to 60.
    targetPosition.x =
        MovesHorizontally(currentObstacleBehaviour) ? targetPosition.x * multiplier : current.x;
    targetPosition.y =
        MovesVertically(currentObstacleBehaviour) ? targetPosition.y * multiplier : current.y;
    targetPointX = targetPosition.x;
    targetPointY = targetPosition.y;
}

void UIMapFeatureObject::OnDisable() {
    engine::RectTransform::Of(gameObject()).anchoredPosition = defaultPos;
    targetPosMultiplier = defaultTargetPosMultiplier;
}

}  // namespace game
