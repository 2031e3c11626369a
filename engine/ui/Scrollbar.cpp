/*
 * Keeps a value and a handle size, both clamped to 0..1 when set, and shows them through the
 * handle's anchors in its parent. Value changes go through Set, which clamps, steps, redraws and,
 * if asked, notifies. For a drag, GrabHandle comes first and records where the pointer took hold
 * of the handle; UpdateDrag then turns pointer positions into values, reversing the arithmetic of
 * UpdateVisuals.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

bool Scrollbar::vertical() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

bool Scrollbar::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    const float before = value_;
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps, 0.3 becomes 1.2, rounds to 1 and gives 0.25.
        v = std::round(v * steps) / steps;
    }
    value_ = v;
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (handle == nullptr) return;
    const float start = value_ * (1.0f - size_);
    float lo = start;
    float hi = start + size_;
    if (reversed()) {
        // Measured from the other end: value 1 with size 0.25 starts at 0.75, which becomes 0 to
        // 0.25 here.
        lo = 1.0f - start - size_;
        hi = 1.0f - start;
    }
    Vector2 aMin = Vector2::zero();
    Vector2 aMax = Vector2::one();
    (vertical() ? aMin.y : aMin.x) = lo;
    (vertical() ? aMax.y : aMax.x) = hi;
    handle->anchorMin = aMin;
    handle->anchorMax = aMax;
}

RectTransform* Scrollbar::Track() const {
    if (RectTransform* h = handleRect.get()) {
        if (RectTransform* p = h->parentRectTransform()) return p;
    }
    return gameObject().GetComponent<RectTransform>();
}

void Scrollbar::UpdateDrag(const PointerEventData& data) {
    RectTransform* track = Track();
    if (track == nullptr) return;
    Vector2 local;
    if (!track->ScreenToLocal(data.position, local)) return;
    const Rect r = track->rect();
    const float length = vertical() ? r.height : r.width;
    const float travel = length * (1.0f - size_);
    // A handle as long as its track has nowhere to go, and the division below needs a travel above
    // 0.
    if (travel <= 0.0f) return;
    const float along = (vertical() ? local.y - r.y : local.x - r.x) - offset_;
    // On a track of 200 with size 0.25 and no grab offset, a pointer at 125 gives a corner of 100
    // and a travel of 150, so n is about 0.67.
    const float corner = along - length * size_ * 0.5f;  // the handle's low end
    const float n = std::clamp(corner / travel, 0.0f, 1.0f);
    SetValue(reversed() ? 1.0f - n : n);
}

void Scrollbar::Awake() {
    Selectable::Awake();
    Rebind(handleRect);
    Rebind(onValueChanged);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::Update() {
    Selectable::Update();
    UpdateVisuals();
}

bool Scrollbar::GrabHandle(const PointerEventData& data) {
    // Stays 0 when the press misses the handle, so a following UpdateDrag centres the handle on
    // the pointer as far as the track allows.
    offset_ = 0.0f;
    RectTransform* handle = handleRect.get();
    RectTransform* track = Track();
    Vector2 pointer;
    Vector2 centre;
    if (handle == nullptr || track == nullptr || !handle->ContainsScreenPoint(data.position) ||
        !track->ScreenToLocal(data.position, pointer) ||
        !track->ScreenToLocal(handle->screenRect().center(), centre))
        return false;
    offset_ = vertical() ? pointer.y - centre.y : pointer.x - centre.x;
    return true;
}

}  // namespace engine
