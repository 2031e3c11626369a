#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff). Toggles join it
// through their `group` field.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;

    // The toggles of active objects that name this group.
    std::vector<Toggle*> toggles() const;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Called by a toggle that went on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
};

}  // namespace engine
