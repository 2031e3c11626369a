/*
 * Keeps a number within a range and places the fill and handle from it. A press or drag arrives
 * through TrackDrag, UpdateDrag turns the pointer into a share of the track, and
 * SetNormalizedValue passes it on to Set, which clamps, moves the visuals and then notifies. The
 * range fields are public and can change at any time, so value() clamps again on reading and
 * Update places the visuals anew.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Slider::vertical() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // std::clamp needs its low bound first, so the bounds are sorted and a range with minValue
    // above maxValue still works.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamp(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Also holds for a descending range: from 10 to 0 with value 7.5, -2.5 / -10 gives 0.25.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    // Read through the clamp, so a narrowed range counts as already applied: with 8 stored and
    // maxValue lowered to 5, setting 6 stores 5 and raises nothing.
    const float before = value();
    value_ = Clamp(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const int axis = vertical() ? 1 : 0;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = Vector2::zero();
        Vector2 hi = Vector2::one();
        // A reversed fill grows from the far end: at n = 0.25, RightToLeft spans 0.75 to 1 and
        // LeftToRight 0 to 0.25.
        if (reversed()) {
            (axis == 0 ? lo.x : lo.y) = 1.0f - n;
        } else {
            (axis == 0 ? hi.x : hi.y) = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = Vector2::zero();
        Vector2 hi = Vector2::one();
        // Both anchors meet at this point along the track, while across it they keep the full 0 to
        // 1 span.
        const float at = reversed() ? 1.0f - n : n;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

RectTransform* Slider::Track() const {
    if (RectTransform* h = handleRect.get()) {
        if (RectTransform* p = h->parentRectTransform()) return p;
    }
    if (RectTransform* f = fillRect.get()) {
        if (RectTransform* p = f->parentRectTransform()) return p;
    }
    return gameObject().GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* track = Track();
    if (track == nullptr) return;
    Vector2 local;
    if (!track->ScreenToLocal(data.position, local)) return;
    local -= offset_;
    const Rect r = track->rect();
    const float length = vertical() ? r.height : r.width;
    if (length == 0.0f) return;
    // Measured from the rectangle's low edge: with r.x = -50, a width of 200 and local.x = 0, n is
    // 0.25, which RightToLeft turns into 0.75.
    float n = ((vertical() ? local.y - r.y : local.x - r.x)) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::Awake() {
    Selectable::Awake();
    Rebind(fillRect);
    Rebind(handleRect);
    Rebind(onValueChanged);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();  // the fill and handle are driven, whoever set them since
}

bool Slider::GrabHandle(const PointerEventData& data) {
    // Reset first, or a press off the handle would be shifted by the offset of an earlier grab.
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect.get();
    Vector2 inHandle;
    if (handle == nullptr || !handle->ContainsScreenPoint(data.position) ||
        !handle->ScreenToLocal(data.position, inHandle))
        return false;
    offset_ = inHandle;  // pressing on the handle keeps it where it is
    return true;
}

}  // namespace engine
