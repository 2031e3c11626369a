#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

// A control set by pressing on its track and dragging along it, with no drag threshold: the
// slider and the scroll bar. A press on the handle keeps the grab point under the pointer; a
// press elsewhere moves the handle there.
class TrackDrag : public Selectable {
public:
    bool Handles(PointerEvent e) const override;
    void OnPointerEvent(PointerEvent e, PointerEventData& data) override;

protected:
    // True when the press landed on the handle; the control remembers where it was grabbed.
    virtual bool GrabHandle(const PointerEventData& data) = 0;
    virtual void UpdateDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
