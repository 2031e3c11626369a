#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch flipped by a click; its graphic (the check mark) shows while it is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes. In a group that does not allow switching off,
    // the last toggle on stays on.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // A click as a player makes it; false while not interactable.
    bool Press();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool Handles(PointerEvent e) const override;
    void OnPointerEvent(PointerEvent e, PointerEventData& data) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
};

}  // namespace engine
