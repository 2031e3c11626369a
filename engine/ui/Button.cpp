/*
 * Turns a click event into onClick through Press, so pointer clicks and direct calls pass the same
 * interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Awake() {
    Selectable::Awake();
    Rebind(onClick);
}

bool Button::Handles(PointerEvent e) const {
    return e == PointerEvent::Click || Selectable::Handles(e);
}

void Button::OnPointerEvent(PointerEvent e, PointerEventData& data) {
    // The base class goes first, so its handling is done before the onClick handlers run.
    Selectable::OnPointerEvent(e, data);
    if (e == PointerEvent::Click) Press();
}

}  // namespace engine
