/*
 * Turns pointer and selection events into one visual state and tints a graphic to match. Events
 * only set flags for inside, down and selected; the state is worked out from them on demand, and
 * ShowState remembers which one it last showed. Update compares the two each time it runs, so a
 * change that comes without an event, such as a write to the public interactable field, shows as
 * well.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled();
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

// The order of the tests is the priority: disabled wins over a press, a press over hover, hover
// over selection. A press needs the pointer inside too, so dragging off a held control drops the
// pressed look, and coming back before the release restores it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::Awake() {
    Rebind(targetGraphic);
}

void Selectable::OnEnable() {
    ShowState(true);
}

void Selectable::OnDisable() {
    // Cleared so that hover or a press from before the disabling does not carry over to the next
    // enabling.
    pointerInside_ = pointerDown_ = false;
    if (EventSystem* es = EventSystem::current()) {
        if (es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
    }
    // Set directly, so the result does not hang on a Deselect event reaching this object.
    selected_ = false;
    // The graphic loses its tint with the control; OnEnable tints it again.
    if (Graphic* g = tintedGraphic(); g != nullptr && transition == Transition::ColorTint) {
        g->CrossFadeColor(Color::white(), 0.0f);
    }
    shownOnce_ = false;
}

void Selectable::Update() {
    // Only the first showing is instant; later changes fade.
    if (currentSelectionState() != shown_ || !shownOnce_) ShowState(!shownOnce_);
}

void Selectable::ShowState(bool instant) {
    shown_ = currentSelectionState();
    shownOnce_ = true;
    // The state is recorded before this return, otherwise Update would call in again on every run
    // for a control without a tint.
    if (transition != Transition::ColorTint) return;
    Graphic* g = tintedGraphic();
    if (g == nullptr) return;
    Color c = colors.normalColor;
    switch (shown_) {
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    const float m = colors.colorMultiplier;
    c = {c.r * m, c.g * m, c.b * m, c.a * m};
    g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration);
}

bool Selectable::Handles(PointerEvent e) const {
    switch (e) {
        case PointerEvent::Enter:
        case PointerEvent::Exit:
        case PointerEvent::Down:
        case PointerEvent::Up:
        case PointerEvent::Select:
        case PointerEvent::Deselect:
            return true;
        default:
            return false;
    }
}

void Selectable::OnPointerEvent(PointerEvent e, PointerEventData&) {
    switch (e) {
        case PointerEvent::Enter:
            pointerInside_ = true;
            break;
        case PointerEvent::Exit:
            pointerInside_ = false;
            break;
        case PointerEvent::Down:
            pointerDown_ = true;
            // The down flag is set even on a control that cannot be used, but only a usable one
            // takes the selection.
            if (IsInteractable()) Select();
            break;
        case PointerEvent::Up:
            pointerDown_ = false;
            break;
        case PointerEvent::Select:
            selected_ = true;
            break;
        case PointerEvent::Deselect:
            selected_ = false;
            break;
        default:
            return;
    }
    // While inactive only the flags change; OnEnable shows the state later.
    if (isActiveAndEnabled()) ShowState(false);
}

}  // namespace engine
