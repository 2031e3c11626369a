/*
 * Scrolls by rewriting the content's anchoredPosition, which drag events, the normalized setters
 * (also used by the scrollbar handlers) and LateUpdate all do. Limits are measured afresh in the
 * view's local space, and CalculateOffset turns them into the correction still needed. During a
 * drag OnPointerEvent moves the content and LateUpdate measures its speed; after the release
 * LateUpdate spends that speed on the glide or the spring. LateUpdate also refreshes the
 * scrollbars and invokes onValueChanged, so listeners hear of a move from there and not from the
 * setters.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an elastic content goes for a pull of `overStretch`: ever less, never past the view.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // In a view of 400 a pull of 100 gives about 48, and a pull of 1000 about 232.
    const float k = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring toward target reaching it in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame is.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step has reached or passed the target from either side; the output is then
    // pinned there and the velocity becomes 0. The division needs dt above 0, which LateUpdate
    // checks.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = View();
    return view != nullptr ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = View();
    const RectTransform* c = content.get();
    if (view == nullptr || c == nullptr) return {};
    Vector2 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (const Vector2& corner : corners) {
        Vector2 p;
        if (!view->ScreenToLocal(corner, p)) return {};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    // Content smaller than the view moves as if it were the view's size, placed by its pivot.
    const Rect vb = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(vb.size(), axis) - At(size, axis);
        if (excess > 0.0f) {
            // Keeps the pivot at the same share of the grown bounds. Content 100 tall in a view of
            // 300 with pivot y 1 has an excess of 200, so the centre drops by 100 and the top edge
            // stays where it was.
            At(centre, axis) -= excess * (At(c->pivot, axis) - 0.5f);
            At(size, axis) = At(vb.size(), axis);
        }
    }
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the shift that would bring the content back over the view after a move by delta. A view
// from -200 to 200 and content from -150 to 450 give -50. delta is added to view-space bounds
// unconverted, so it matches a change of anchoredPosition when the content is a direct child of
// the view.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || content.get() == nullptr) return offset;
    const Rect b = ContentBounds();
    const Rect v = ViewBounds();
    if (horizontal) {
        const float lo = b.xMin() + delta.x;
        const float hi = b.xMax() + delta.x;
        if (lo > v.xMin()) {
            offset.x = v.xMin() - lo;
        } else if (hi < v.xMax()) {
            offset.x = v.xMax() - hi;
        }
    }
    if (vertical) {
        const float lo = b.yMin() + delta.y;
        const float hi = b.yMax() + delta.y;
        if (hi < v.yMax()) {
            offset.y = v.yMax() - hi;
        } else if (lo > v.yMin()) {
            offset.y = v.yMin() - lo;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    if (!horizontal) anchored.x = c->anchoredPosition.x;
    if (!vertical) anchored.y = c->anchoredPosition.y;
    c->anchoredPosition = anchored;
}

float ScrollRect::Normalized(int axis) const {
    const Rect b = ContentBounds();
    const Rect v = ViewBounds();
    // Content of 1000 in a view of 400 hides 600; with 150 of it before the view's low edge the
    // result is 0.25. Overstretched content gives values outside 0 to 1.
    const float hidden = At(b.size(), axis) - At(v.size(), axis);
    const float offset = At(v.min(), axis) - At(b.min(), axis);
    if (hidden <= 0.0f) return offset > 0.0f ? 1.0f : 0.0f;
    return offset / hidden;
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const Rect b = ContentBounds();
    const Rect v = ViewBounds();
    const float hidden = At(b.size(), axis) - At(v.size(), axis);
    // Normalized solved for the content's low end. The value is not clamped, and the position is
    // written without SetContentPosition, so an axis switched off for dragging still moves here.
    const float wantedMin = At(v.min(), axis) - value * hidden;
    Vector2 position = c->anchoredPosition;
    At(position, axis) += wantedMin - At(b.min(), axis);
    c->anchoredPosition = position;
    // Otherwise the glide left from a drag would carry the content away from the position just
    // set.
    velocity_ = Vector2::zero();
    UpdateScrollbars();
}

Vector2 ScrollRect::normalizedPosition() const {
    return {Normalized(0), Normalized(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(value, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(value, 1);
}

void ScrollRect::UpdateScrollbars() {
    if (content.get() == nullptr) return;
    // The handlers from WatchScrollbars ignore changes while this is set, so writing to the bars
    // cannot scroll the content in turn.
    updatingScrollbars_ = true;
    const Rect b = ContentBounds();
    const Rect v = ViewBounds();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (Scrollbar* bar = horizontalScrollbar.get()) {
        // The handle shows the visible share, less any overstretch: a view of 400 over content of
        // 1000 gives 0.4, but 0.3 when pulled 100 past the end.
        bar->SetSize(b.width > 0.0f
                         ? std::clamp((v.width - std::fabs(offset.x)) / b.width, 0.0f, 1.0f)
                         : 1.0f);
        bar->SetValueWithoutNotify(Normalized(0));
    }
    if (Scrollbar* bar = verticalScrollbar.get()) {
        bar->SetSize(b.height > 0.0f
                         ? std::clamp((v.height - std::fabs(offset.y)) / b.height, 0.0f, 1.0f)
                         : 1.0f);
        bar->SetValueWithoutNotify(Normalized(1));
    }
    updatingScrollbars_ = false;
}

void ScrollRect::Awake() {
    watchedHorizontal_ = nullptr;  // a copy watches its own scrollbars
    watchedVertical_ = nullptr;
    Rebind(content);
    Rebind(viewport);
    Rebind(horizontalScrollbar);
    Rebind(verticalScrollbar);
    Rebind(onValueChanged);
}

void ScrollRect::WatchScrollbars() {
    // Scrollbars moved by the player scroll the content; they may be wired after OnEnable.
    if (watchedHorizontal_.get() != horizontalScrollbar.get()) {
        if (Scrollbar* old = watchedHorizontal_.get()) old->onValueChanged.UnsubscribeOwner(this);
        watchedHorizontal_ = horizontalScrollbar;
        if (Scrollbar* bar = watchedHorizontal_.get()) {
            bar->onValueChanged.Subscribe(this, [this](float v) {
                if (!updatingScrollbars_) SetHorizontalNormalizedPosition(v);
            });
        }
    }
    if (watchedVertical_.get() != verticalScrollbar.get()) {
        if (Scrollbar* old = watchedVertical_.get()) old->onValueChanged.UnsubscribeOwner(this);
        watchedVertical_ = verticalScrollbar;
        if (Scrollbar* bar = watchedVertical_.get()) {
            bar->onValueChanged.Subscribe(this, [this](float v) {
                if (!updatingScrollbars_) SetVerticalNormalizedPosition(v);
            });
        }
    }
}

void ScrollRect::OnEnable() {
    WatchScrollbars();
}

void ScrollRect::OnDisable() {
    // The handlers capture this, so they must not stay on the bars. Clearing the references below
    // makes the next WatchScrollbars subscribe again.
    if (Scrollbar* bar = watchedHorizontal_.get()) bar->onValueChanged.UnsubscribeOwner(this);
    if (Scrollbar* bar = watchedVertical_.get()) bar->onValueChanged.UnsubscribeOwner(this);
    watchedHorizontal_ = nullptr;
    watchedVertical_ = nullptr;
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    WatchScrollbars();
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && dt > 0.0f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                const float p = At(position, axis);
                // The target is the present position plus the correction left, and the speed from
                // the drag carries over into the spring.
                At(position, axis) = SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
            } else if (inertia) {
                // The power ties the loss to time instead of frames: at 0.135 a speed of 1000
                // falls to 135 after one second at any frame rate.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                At(position, axis) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The bounds still belong to the old position, so the offset is asked for the move and
            // not for the position itself.
            position += CalculateOffset(position - c->anchoredPosition);
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 measured = (c->anchoredPosition - previousPosition_) / dt;
        // Blending evens out single jerky frames: at a dt of 0.02 a fifth of the new measurement
        // is taken.
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
    }
    previousPosition_ = c->anchoredPosition;
    UpdateScrollbars();
    const Vector2 now = normalizedPosition();
    // The initial (-1, -1) makes the first pass report in ordinary cases. A move made by a
    // listener is reported in the next LateUpdate.
    if (now != reportedPosition_) {
        reportedPosition_ = now;
        onValueChanged.Invoke(now);
    }
}

bool ScrollRect::Handles(PointerEvent e) const {
    return e == PointerEvent::InitializePotentialDrag || e == PointerEvent::BeginDrag ||
           e == PointerEvent::Drag || e == PointerEvent::EndDrag;
}

void ScrollRect::OnPointerEvent(PointerEvent e, PointerEventData& data) {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (view == nullptr || c == nullptr) return;
    switch (e) {
        case PointerEvent::InitializePotentialDrag:
            velocity_ = Vector2::zero();
            break;
        case PointerEvent::BeginDrag:
            if (!view->ScreenToLocal(data.position, pointerStart_)) return;
            // Drag works from these two starting points instead of adding up deltas, so the
            // content meets the pointer again after a pull past the limit.
            contentStart_ = c->anchoredPosition;
            dragging_ = true;
            break;
        case PointerEvent::Drag: {
            if (!dragging_) return;
            Vector2 local;
            if (!view->ScreenToLocal(data.position, local)) return;
            Vector2 position = contentStart_ + (local - pointerStart_);
            if (!horizontal) position.x = c->anchoredPosition.x;
            if (!vertical) position.y = c->anchoredPosition.y;
            const Vector2 offset = CalculateOffset(position - c->anchoredPosition);
            position += offset;
            if (movementType == MovementType::Elastic) {
                const Rect v = ViewBounds();
                // The position is at the limit by now, and this gives back the damped part: a pull
                // of 100 past the edge of a 400 view ends about 48 past it.
                if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, v.width);
                if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, v.height);
            }
            SetContentPosition(position);
            break;
        }
        case PointerEvent::EndDrag:
            dragging_ = false;
            break;
        default:
            break;
    }
}

}  // namespace engine
