#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

// A named group of input actions, enabled and disabled together.
class InputActionMap {
public:
    InputActionMap() = default;
    InputActionMap(std::string name, std::vector<InputAction> actions);

    const std::string& name() const { return name_; }
    std::vector<InputAction>& actions() { return actions_; }
    const std::vector<InputAction>& actions() const { return actions_; }

    // Null when the map has no action of that name.
    InputAction* FindAction(std::string_view name);
    const InputAction* FindAction(std::string_view name) const;

    void Enable();
    void Disable();
    // True when the map has actions and every one is enabled.
    bool enabled() const;

private:
    std::string name_;
    std::vector<InputAction> actions_;
};

}  // namespace engine
