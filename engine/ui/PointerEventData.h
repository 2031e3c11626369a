#pragma once

#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"

namespace engine {

// What the event system tells interface components: pointer events, plus selection changes.
enum class PointerEvent {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Select,
    Deselect,
};

// One pointer (the mouse or a finger) as the event system sees it, in screen pixels with
// (0, 0) at the lower-left corner.
struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, otherwise the finger id
    Vector2 position;
    Vector2 delta;                    // since the previous frame
    Vector2 pressPosition;            // where the press began
    ObjectRef pointerPress;           // the object that took the press (its click target)
    ObjectRef pointerDrag;            // the object that takes drags
    ObjectRef pointerCurrentRaycast;  // the top-most hit under the pointer
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a slider drags at once, a scroll view waits for a real drag
};

}  // namespace engine
