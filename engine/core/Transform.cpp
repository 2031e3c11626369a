/*
 * Derives world position, rotation and scale by walking up the parent chain, and keeps the
 * hierarchy's child lists in order. Only local values are stored, so moving a parent moves its
 * descendants without touching them. An object sits in exactly one sibling list, its parent's or
 * its scene's root list, except between Detach and Attach. SetParent ties both halves together: it
 * records the world values, moves the object, then solves for local values that give the same
 * world values again.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/WorldState.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Turns counterclockwise with y up and leaves z alone: 90 degrees takes (1, 0) to (0, 1).
Vector3 RotateZ(Vector3 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale has no inverse; returning 0 collapses that axis to 0 instead of spreading
// infinities or NaN through positions.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}

}  // namespace

Vector3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

// Angles are added per axis and not wrapped, so a parent at 350 and a child at 20 give 370.
// SetEulerAngles undoes exactly this sum.
Vector3 Transform::eulerAngles() const {
    return parent_ != nullptr ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 world) {
    localEuler_ = parent_ != nullptr ? world - parent_->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then moves, and hands the result to the parent. With scale 2, 90 degrees
// and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent =
        localPosition_ + RotateZ(Vector3::Scale(localScale_, local), localEuler_.z);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, so the outermost ancestor is undone first. In the
// example there, (5, 2) goes back through (0, 2) and (2, 0) to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = RotateZ(inParent - localPosition_, -localEuler_.z);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

// Applies rotation only; neither position nor scale matters, so the length of the vector is kept.
Vector3 Transform::TransformDirection(Vector3 local) const {
    return RotateZ(local, eulerAngles().z);
}

Vector3 Transform::up() const {
    return TransformDirection({0.0f, 1.0f, 0.0f});
}
Vector3 Transform::right() const {
    return TransformDirection({1.0f, 0.0f, 0.0f});
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

// A transform counts as its own child here. SetParent relies on that to refuse parenting an object
// to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform '", owner_->name(), "' has no child ", index);
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Tries each child that matches the first name, so with two children called "a", "a/b" is still
// found when only the second one has a "b".
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The list depends on parent_, so Detach must call this before clearing parent_ and Attach after
// setting it.
std::vector<Transform*>& Transform::Siblings() const {
    if (parent_ != nullptr) return parent_->children_;
    Scene& scene = owner_->scene();
    return owner_->isTemplate() ? scene.templateRoots_ : scene.roots_;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts positions without this transform: moving A to 1 in [A, B, C] leaves [B, C]
    // first and ends as [B, A, C].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

void Transform::Detach() {
    auto& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    owner_->RefreshActiveInHierarchy();
}

// A negative index appends; one past the end is cut to the end.
void Transform::Attach(Transform* newParent, int index) {
    parent_ = newParent;
    auto& siblings = Siblings();
    index = index < 0 ? static_cast<int>(siblings.size())
                      : std::min(index, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    owner_->RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent != nullptr) {
        if (newParent->IsChildOf(*this)) {
            Log::Error("cannot parent '", owner_->name(), "' under its own descendant '",
                       newParent->owner_->name(), "'");
            return;
        }
        if (newParent->owner_->isTemplate() != owner_->isTemplate()) {
            Log::Error("cannot mix template and live objects: '", owner_->name(), "' under '",
                       newParent->owner_->name(), "'");
            return;
        }
    }
    // World values must be read before Detach, since they come from the old parent chain.
    const Vector3 worldPos = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();

    Detach();
    Scene* targetScene = newParent != nullptr ? &newParent->owner_->scene() : &owner_->scene();
    if (targetScene != &owner_->scene()) {
        // The hierarchy moves to the new parent's scene so it lives and dies with it.
        std::vector<GameObject*> moved;
        CollectHierarchy(owner_, moved);
        // The source scene is fetched once before the loop because owner_ itself is among the
        // objects that move.
        Scene& from = owner_->scene();
        for (GameObject* o : moved) targetScene->Adopt(from.Release(o));
    }
    Attach(newParent, -1);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        // The new local scale is the old world scale divided by the parent's: 6 under a parent of
        // 3 gives 2.
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one();
        localScale_ = {worldScale.x * SafeInverse(parentScale.x),
                       worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)};
    }

    // Only the net change counts, so a move between two active parents runs neither call, although
    // Detach and Attach each refresh the active flag.
    const bool isActive = owner_->activeInHierarchy();
    if (wasActive && !isActive) World().DeactivateHierarchy(owner_);
    if (!wasActive && isActive) World().ActivateHierarchy(owner_);
}

}  // namespace engine
