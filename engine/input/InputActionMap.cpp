/*
 * Finds actions by name in a group and switches them together; the enabled state lives in the
 * actions, so switching one alone can change the map's answer.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>
#include <utility>

namespace engine {

InputActionMap::InputActionMap(std::string name, std::vector<InputAction> actions)
    : name_(std::move(name)), actions_(std::move(actions)) {}

// The pointer refers into actions_ and dangles once that vector reallocates.
InputAction* InputActionMap::FindAction(std::string_view name) {
    for (InputAction& a : actions_) {
        if (a.name() == name) return &a;
    }
    return nullptr;
}

const InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const InputAction& a : actions_) {
        if (a.name() == name) return &a;
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (InputAction& a : actions_) a.Enable();
}

void InputActionMap::Disable() {
    for (InputAction& a : actions_) a.Disable();
}

bool InputActionMap::enabled() const {
    // all_of holds for an empty range, hence the separate test.
    return !actions_.empty() && std::all_of(actions_.begin(), actions_.end(),
                                            [](const InputAction& a) { return a.enabled(); });
}

}  // namespace engine
