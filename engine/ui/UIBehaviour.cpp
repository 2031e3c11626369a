/*
 * Redirects references that a copied component still holds into its original's hierarchy. The copy
 * constructor notes the original's object, and MapObject then finds the counterpart of a target by
 * walking the same path from this copy. A null result means no counterpart was found, and the
 * Rebind functions then leave the reference alone.
 */
#include "engine/ui/UIBehaviour.h"

#include <vector>

#include "engine/core/Transform.h"

namespace engine {

UIBehaviour::UIBehaviour(const UIBehaviour& other)
    : Component(other), copiedFrom_(&other.gameObject()) {}

void UIBehaviour::Rebind(ObjectRef& ref) const {
    if (GameObject* mapped = MapObject(ref.get())) ref = ObjectRef(mapped);
}

GameObject* UIBehaviour::MapObject(const GameObject* target) const {
    const GameObject* source = copiedFrom_.get();
    if (source == nullptr || target == nullptr) return nullptr;
    const Transform& sourceRoot = const_cast<GameObject*>(source)->transform().root();
    if (&sourceRoot != &const_cast<GameObject*>(target)->transform().root()) return nullptr;

    // The path from the original to the target: up to the common ancestor, then down.
    std::vector<int> down;
    const Transform* common = &target->transform();
    // Climbs from the target to the first ancestor it shares with the original. For an original at
    // Panel/A and a target at Panel/B/C, this stops at Panel with the indices of C and B, in that
    // order.
    while (!source->transform().IsChildOf(*common)) {  // IsChildOf counts the object itself
        down.push_back(common->GetSiblingIndex());
        common = common->parent();
        if (common == nullptr) return nullptr;
    }
    // Walk up the original and this copy in step; they must match to be copies of each other.
    const Transform* from = &source->transform();
    const Transform* mine = &transform();
    while (from != common) {
        if (mine->parent() == nullptr || from->parent() == nullptr) return nullptr;
        // A differing position or parent name means the two hierarchies do not correspond, so the
        // mapping is given up.
        if (mine->GetSiblingIndex() != from->GetSiblingIndex()) return nullptr;
        from = from->parent();
        mine = mine->parent();
        if (mine->gameObject().name() != from->gameObject().name()) return nullptr;
    }
    // The indices were collected from the target upwards, so they are read backwards to go down.
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
        mine = mine->GetChild(*it);
        if (mine == nullptr) return nullptr;
    }
    return &mine->gameObject();
}

// Components are paired by their position in the object's list, which relies on the copy keeping
// the original's order. The target must not be null.
Component* UIBehaviour::MapComponent(const Component* target) const {
    GameObject* mapped = MapObject(&target->gameObject());
    if (mapped == nullptr) return nullptr;
    const auto& originals = target->gameObject().components();
    for (size_t i = 0; i < originals.size(); ++i) {
        if (originals[i].get() != target) continue;
        if (i < mapped->components().size()) return mapped->components()[i].get();
    }
    return nullptr;
}

}  // namespace engine
