#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

namespace detail {
enum class InputControl : std::uint8_t;  // a binding's control, resolved once from its path
}

// One named action of an input-action map: its kind, the controls bound to it, and its
// reading of this frame's Input state. A disabled action reads zero and is never pressed.
class InputAction {
public:
    enum class Type { Value, Button, PassThrough };

    struct Binding {
        std::string name;    // a composite's name ("WASD") or a part's direction ("up")
        std::string path;    // a control ("<Mouse>/position") or a composite's kind ("2DVector")
        std::string groups;  // the control schemes it belongs to, ';'-separated
        bool isComposite = false;
        bool isPartOfComposite = false;
    };

    InputAction() = default;
    InputAction(std::string mapName, std::string name, Type type, std::string expectedControlType,
                std::vector<Binding> bindings, bool initialStateCheck = false);

    const std::string& mapName() const { return mapName_; }
    const std::string& name() const { return name_; }
    Type type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool initialStateCheck() const { return initialStateCheck_; }

    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    bool enabled() const { return enabled_; }

    // Vector2: a position, a delta or a 2-D composite (a live touch outranks the mouse).
    // float: 1 or 0 for a button, the length of a 2-D value otherwise.
    template <class T>
    T ReadValue() const {
        if constexpr (std::is_same_v<T, Vector2>) {
            return ReadVector2();
        } else {
            static_assert(std::is_same_v<T, float>, "actions read float or Vector2");
            return ReadFloat();
        }
    }
    // Buttons, keys and touch contacts bound to the action (composite parts included).
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

    static std::optional<Type> ParseType(std::string_view text);
    static const char* TypeName(Type type);

private:
    Vector2 ReadVector2() const;
    float ReadFloat() const;

    std::string mapName_;
    std::string name_;
    Type type_ = Type::Value;
    std::string expectedControlType_;
    std::vector<Binding> bindings_;
    std::vector<detail::InputControl> controls_;  // one per binding
    bool initialStateCheck_ = false;
    bool enabled_ = false;
};

}  // namespace engine
