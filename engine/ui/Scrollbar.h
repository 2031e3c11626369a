#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TrackDrag.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A handle of length `size` (a share of its track) at position `value` (0..1), dragged along
// the track; pressing the track outside the handle brings the handle's centre there.
class Scrollbar : public TrackDrag {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  // 0 or 1: continuous
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return size_; }
    void SetSize(float size);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    bool GrabHandle(const PointerEventData& data) override;
    void UpdateDrag(const PointerEventData& data) override;
    bool vertical() const;
    bool reversed() const;
    RectTransform* Track() const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    float offset_ = 0.0f;  // pointer minus handle centre along the track at the press
};

}  // namespace engine
