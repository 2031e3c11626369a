#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

// Moves its content (a child of the viewport) under the pointer while dragged. Clamped keeps
// the content covering the viewport, Elastic lets it stretch past and spring back; with inertia
// the content glides on after a release. normalizedPosition is 0 at the left / bottom end.
class ScrollRect : public UIBehaviour {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool dragging() const { return dragging_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool Handles(PointerEvent e) const override;
    void OnPointerEvent(PointerEvent e, PointerEventData& data) override;

private:
    RectTransform* View() const;
    // The content's bounds in the viewport's local space, grown to the viewport's size.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    void SetNormalized(float value, int axis);
    float Normalized(int axis) const;
    void UpdateScrollbars();
    void WatchScrollbars();

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    Vector2 reportedPosition_{-1.0f, -1.0f};
    bool updatingScrollbars_ = false;
    Ref<Scrollbar> watchedHorizontal_;
    Ref<Scrollbar> watchedVertical_;
};

}  // namespace engine
