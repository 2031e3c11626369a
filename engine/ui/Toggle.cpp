/*
 * An on/off switch whose changes go through Set, whether they come from a click or from code. Set
 * first settles the new value with the group, then updates the check mark, and raises the event
 * last, so listeners see the final state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    const bool before = isOn_;
    isOn_ = on;
    ToggleGroup* g = group.get();
    if (g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // isOn_ is already false here when switching off, so AnyTogglesOn looks at the others; if
        // none is on and the group forbids that, this toggle goes back on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // Must be set before the call below: the toggles it switches off ask the group whether
            // one is on, and find this one.
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    // A refused switch-off ends where it began and raises nothing.
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f);
}

void Toggle::Awake() {
    Selectable::Awake();
    Rebind(graphic);
    Rebind(group);
    Rebind(onValueChanged);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::Update() {
    Selectable::Update();
    // A check mark wired after the toggle woke up still shows the right state.
    Graphic* g = graphic.get();
    if (g != nullptr && (g->tint().a > 0.5f) != isOn_) ShowGraphic();
}

bool Toggle::Handles(PointerEvent e) const {
    return e == PointerEvent::Click || Selectable::Handles(e);
}

void Toggle::OnPointerEvent(PointerEvent e, PointerEventData& data) {
    Selectable::OnPointerEvent(e, data);
    if (e == PointerEvent::Click) Press();
}

}  // namespace engine
