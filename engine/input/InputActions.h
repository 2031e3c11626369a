#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace engine {

// An input-actions definition read from JSON text: action maps (each with its actions and
// their bindings) and control schemes.
class InputActions {
public:
    struct ControlScheme {
        std::string name;
        std::string bindingGroup;
        std::vector<std::string> devices;  // device paths, e.g. "<Keyboard>"
    };

    // Empty, with the reason in `error`, when the text is not a sound definition.
    static std::optional<InputActions> FromJson(std::string_view json, std::string& error);

    const std::string& name() const { return name_; }
    std::vector<InputActionMap>& maps() { return maps_; }
    const std::vector<InputActionMap>& maps() const { return maps_; }
    const std::vector<ControlScheme>& controlSchemes() const { return schemes_; }

    // Null when absent. FindAction takes "Map/Action".
    InputActionMap* FindActionMap(std::string_view name);
    InputAction* FindAction(std::string_view mapAndAction);
    // -1 when absent.
    int FindControlSchemeIndex(std::string_view name) const;

    // Every action, map by map, in definition order; valid while this object lives.
    std::vector<InputAction*> actions();

    void Enable();
    void Disable();

private:
    std::string name_;
    std::vector<InputActionMap> maps_;
    std::vector<ControlScheme> schemes_;
};

}  // namespace engine
