/*
 * Turns presses and drags into calls on the derived control, after Selectable has updated its own
 * state; a control that is not interactable stops there.
 */
#include "engine/ui/TrackDrag.h"

namespace engine {

bool TrackDrag::Handles(PointerEvent e) const {
    return e == PointerEvent::InitializePotentialDrag || e == PointerEvent::Drag ||
           Selectable::Handles(e);
}

void TrackDrag::OnPointerEvent(PointerEvent e, PointerEventData& data) {
    Selectable::OnPointerEvent(e, data);
    if (!IsInteractable()) return;
    switch (e) {
        case PointerEvent::Down:
            if (!GrabHandle(data)) UpdateDrag(data);
            break;
        case PointerEvent::InitializePotentialDrag:
            // Lets the drag begin with the first movement, so the handle follows at once.
            data.useDragThreshold = false;
            break;
        case PointerEvent::Drag:
            UpdateDrag(data);
            break;
        default:
            break;
    }
}

}  // namespace engine
