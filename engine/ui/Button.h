#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Clicked by a pointer going down and up inside it. Scene builders wire onClick to named
// operations of components, so anything a button does can be reached by name.
class Button : public Selectable {
public:
    UIEvent<> onClick;

    // A click as a player makes it: nothing happens (false) while the button is inactive or not
    // interactable. onClick.Invoke() calls the handlers regardless.
    bool Press();

    void Awake() override;
    bool Handles(PointerEvent e) const override;
    void OnPointerEvent(PointerEvent e, PointerEventData& data) override;
};

}  // namespace engine
