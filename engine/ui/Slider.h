#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TrackDrag.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along it. The fill and the
// handle follow the value through their anchors in their parents' rectangles.
class Slider : public TrackDrag {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const;
    // Clamped (and rounded for whole numbers); raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    bool GrabHandle(const PointerEventData& data) override;
    void UpdateDrag(const PointerEventData& data) override;
    bool vertical() const;
    bool reversed() const;
    RectTransform* Track() const;

    float value_ = 0.0f;
    Vector2 offset_;  // where in the handle the press began, so the handle does not jump
};

}  // namespace engine
