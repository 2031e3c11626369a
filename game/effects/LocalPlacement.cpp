/*
 * Reads and writes an object's place in one form for interface and other objects: x and y come
 * from the anchored position where there is a rectangle, z from the local position.
 */
#include "game/effects/LocalPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Vector3 GetLocalPlacement(const engine::GameObject& object) {
    const engine::Vector3 local = object.transform().localPosition();
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, local.z};
    }
    return local;
}

void SetLocalPlacement(engine::GameObject& object, engine::Vector3 placement) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {placement.x, placement.y};
        // Read after the anchored position is set, so that writing it back changes only z and does
        // not undo the move.
        engine::Vector3 local = object.transform().localPosition();
        local.z = placement.z;
        object.transform().SetLocalPosition(local);
        return;
    }
    object.transform().SetLocalPosition(placement);
}

}  // namespace game
