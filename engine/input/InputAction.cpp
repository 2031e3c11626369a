/*
 * Turns the binding paths of an action into controls and answers what those controls do this
 * frame. The constructor resolves each path once into controls_, index for index with bindings_;
 * after that a query walks that list and polls Input afresh, so no input state is kept here beyond
 * the enabled flag. Button-like controls become a Press, a pair of this frame and the previous
 * one, and the pairs are merged before edges are taken. Positions, deltas and composites go
 * through ReadVector2, where touch wins over the mouse. Answers are therefore only as current as
 * Input's own state.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/input/Input.h"

namespace engine {

// The controls this engine can read; devices it has no driver for (gamepads, pens, XR) read
// nothing. Keys follow KeyFirst in KeyCode order.
enum class detail::InputControl : std::uint8_t {
    // What an unknown path resolves to: it is never pressed and has no value, so such a binding is
    // silently inert.
    None,
    Composite2D,
    MousePosition,
    MouseDelta,
    MouseScroll,
    MouseLeft,
    MouseRight,
    MouseMiddle,
    PointerPosition,
    PointerDelta,
    PointerPress,
    PrimaryTouchPosition,
    PrimaryTouchDelta,
    PrimaryTouchPress,
    AnyTouchPosition,
    AnyTouchPress,
    Cancel,
    Submit,
    // Must stay last. Key controls are the unnamed values from here on, so an enumerator added
    // after it would collide with a key.
    KeyFirst,
};

namespace {

using Control = detail::InputControl;

// Pressed this frame is now without before, released is before without now, and both set means
// held.
struct Press {
    bool now = false;
    bool before = false;  // in the previous frame
};

// Space is the fifth KeyCode (4) and KeyFirst is 18, so its control is 22. ControlPress subtracts
// KeyFirst to get the key back.
constexpr Control KeyControl(KeyCode key) {
    return static_cast<Control>(static_cast<int>(Control::KeyFirst) + static_cast<int>(key));
}

struct NamedControl {
    std::string_view path;
    Control control;
};

// Both "touch0" and "primaryTouch" name the primary finger; a tap reads as the finger's
// contact, so a held finger drags like a held mouse button.
constexpr std::array kControls{
    NamedControl{"<Mouse>/position", Control::MousePosition},
    NamedControl{"<Mouse>/delta", Control::MouseDelta},
    NamedControl{"<Mouse>/scroll", Control::MouseScroll},
    NamedControl{"<Mouse>/leftButton", Control::MouseLeft},
    NamedControl{"<Mouse>/rightButton", Control::MouseRight},
    NamedControl{"<Mouse>/middleButton", Control::MouseMiddle},
    NamedControl{"<Pointer>/position", Control::PointerPosition},
    NamedControl{"<Pointer>/delta", Control::PointerDelta},
    NamedControl{"<Pointer>/press", Control::PointerPress},
    NamedControl{"<Touchscreen>/position", Control::PrimaryTouchPosition},
    NamedControl{"<Touchscreen>/delta", Control::PrimaryTouchDelta},
    NamedControl{"<Touchscreen>/press", Control::PrimaryTouchPress},
    NamedControl{"<Touchscreen>/primaryTouch/position", Control::PrimaryTouchPosition},
    NamedControl{"<Touchscreen>/primaryTouch/delta", Control::PrimaryTouchDelta},
    NamedControl{"<Touchscreen>/primaryTouch/press", Control::PrimaryTouchPress},
    NamedControl{"<Touchscreen>/primaryTouch/tap", Control::PrimaryTouchPress},
    NamedControl{"<Touchscreen>/touch0/position", Control::PrimaryTouchPosition},
    NamedControl{"<Touchscreen>/touch0/delta", Control::PrimaryTouchDelta},
    NamedControl{"<Touchscreen>/touch0/press", Control::PrimaryTouchPress},
    NamedControl{"<Touchscreen>/touch0/tap", Control::PrimaryTouchPress},
    NamedControl{"<Touchscreen>/touch*/position", Control::AnyTouchPosition},
    NamedControl{"<Touchscreen>/touch*/press", Control::AnyTouchPress},
    NamedControl{"<Touchscreen>/touch*/tap", Control::AnyTouchPress},
    NamedControl{"*/{Cancel}", Control::Cancel},
    NamedControl{"*/{Submit}", Control::Submit},
    NamedControl{"<Keyboard>/escape", KeyControl(KeyCode::Escape)},
    NamedControl{"<Keyboard>/enter", KeyControl(KeyCode::Return)},
    NamedControl{"<Keyboard>/backspace", KeyControl(KeyCode::Backspace)},
    NamedControl{"<Keyboard>/space", KeyControl(KeyCode::Space)},
    NamedControl{"<Keyboard>/leftArrow", KeyControl(KeyCode::Left)},
    NamedControl{"<Keyboard>/rightArrow", KeyControl(KeyCode::Right)},
    NamedControl{"<Keyboard>/upArrow", KeyControl(KeyCode::Up)},
    NamedControl{"<Keyboard>/downArrow", KeyControl(KeyCode::Down)},
    NamedControl{"<Keyboard>/w", KeyControl(KeyCode::W)},
    NamedControl{"<Keyboard>/a", KeyControl(KeyCode::A)},
    NamedControl{"<Keyboard>/s", KeyControl(KeyCode::S)},
    NamedControl{"<Keyboard>/d", KeyControl(KeyCode::D)},
};

// For a composite the path is a kind, not a control, so it never reaches the table. Other paths
// must match an entry exactly, including case.
Control Resolve(const InputAction::Binding& binding) {
    if (binding.isComposite) {
        return binding.path == "2DVector" || binding.path == "Dpad" ? Control::Composite2D
                                                                    : Control::None;
    }
    for (const NamedControl& c : kControls) {
        if (c.path == binding.path) return c.control;
    }
    return Control::None;
}

// Ended and Canceled are absent here: a finger in either phase still appears in the touch list but
// no longer counts as contact.
bool IsTouching(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
           phase == TouchPhase::Stationary;
}

// Down in the previous frame: every phase but Began follows a frame of contact.
bool WasTouching(TouchPhase phase) {
    return phase != TouchPhase::Began;
}

// Merges frame by frame, so two controls act as one button. If one is held (true, true) while the
// other goes down (true, false), the result is (true, true): still held, not a second press.
Press Or(Press a, Press b) {
    return {a.now || b.now, a.before || b.before};
}

Press MousePress(int button) {
    const bool now = Input::GetMouseButton(button);
    // Input gives no previous state, so it is rebuilt: the button was down before if it is down
    // now without having gone down this frame, or if it went up this frame.
    return {now, (now && !Input::GetMouseButtonDown(button)) || Input::GetMouseButtonUp(button)};
}

Press KeyPress(KeyCode key) {
    const bool now = Input::GetKey(key);
    return {now, (now && !Input::GetKeyDown(key)) || Input::GetKeyUp(key)};
}

Press PrimaryTouchPress() {
    const std::optional<Touch> t = Input::primaryTouch();
    // With no primary finger both frames read as up. A finger in phase Ended gives (false, true),
    // which callers see as a release.
    if (!t) return {};
    return {IsTouching(t->phase), WasTouching(t->phase)};
}

Press AnyTouchPress() {
    Press p;
    // One finger lifting while another stays gives (false, true) merged with (true, true), so the
    // action stays held until the last contact ends.
    for (const Touch& t : Input::touches()) p = Or(p, {IsTouching(t.phase), WasTouching(t.phase)});
    return p;
}

// The press of one button-like control; false for controls that are not buttons.
Press ControlPress(Control control) {
    switch (control) {
        case Control::MouseLeft:
            return MousePress(0);
        case Control::MouseRight:
            return MousePress(1);
        case Control::MouseMiddle:
            return MousePress(2);
        case Control::PointerPress:
            // The left button can also act as a finger, in which case both sides may report the
            // same click; merging them still yields a single press.
            return Or(MousePress(0), PrimaryTouchPress());
        case Control::PrimaryTouchPress:
            return PrimaryTouchPress();
        case Control::AnyTouchPress:
            return AnyTouchPress();
        case Control::Cancel:
            return Or(KeyPress(KeyCode::Escape), KeyPress(KeyCode::Back));
        case Control::Submit:
            return KeyPress(KeyCode::Return);
        default:
            break;
    }
    // Controls before KeyFirst give a negative index and fall through to not pressed. The upper
    // bound relies on D being the last KeyCode; a key added after it would never read as pressed
    // unless the bound moves too.
    const int key = static_cast<int>(control) - static_cast<int>(Control::KeyFirst);
    if (key >= 0 && key <= static_cast<int>(KeyCode::D)) return KeyPress(static_cast<KeyCode>(key));
    return {};
}

// An empty value lets a later binding answer, whereas a zero vector is an answer in itself.
// fromTouch is what lets ReadVector2 rank a finger above bindings listed earlier.
struct Reading {
    std::optional<Vector2> value;
    bool fromTouch = false;
};

std::optional<Vector2> MouseValue(Vector2 value) {
    // Until a real mouse has reported, its position says nothing, so it must not win over another
    // binding.
    if (!Input::mousePresent()) return std::nullopt;
    return value;
}

// The 2-D value of one control; empty when its device has nothing to say this frame.
Reading ControlVector(Control control) {
    const std::optional<Touch> primary = Input::primaryTouch();
    switch (control) {
        case Control::MousePosition:
            return {MouseValue(Input::mousePosition())};
        case Control::MouseDelta:
            return {MouseValue(Input::mousePositionDelta())};
        case Control::MouseScroll:
            return {MouseValue(Input::mouseScrollDelta())};
        case Control::PointerPosition:
            if (primary) return {primary->position, true};
            return {MouseValue(Input::mousePosition())};
        case Control::PointerDelta:
            if (primary) return {primary->deltaPosition, true};
            return {MouseValue(Input::mousePositionDelta())};
        case Control::PrimaryTouchPosition:
            if (primary) return {primary->position, true};
            return {};
        case Control::PrimaryTouchDelta:
            if (primary) return {primary->deltaPosition, true};
            return {};
        case Control::AnyTouchPosition:
            if (primary) return {primary->position, true};
            // Fingers can be down with no primary: if A lands first, then B, and A lifts, B does
            // not become primary. The first touch in the list is used then.
            if (Input::touchCount() > 0) return {Input::GetTouch(0).position, true};
            return {};
        // Buttons and keys have no 2-D value of their own; they contribute one only as parts of a
        // composite.
        default:
            return {};
    }
}

Press PressOf(const std::vector<Control>& controls) {
    Press p;
    // Composite headers, positions and deltas add nothing here. A composite's parts have their own
    // entries in the list, so holding W presses a WASD action.
    for (const Control c : controls) p = Or(p, ControlPress(c));
    return p;
}

// A 2-D composite: its parts follow it, each a direction pressed or not.
Vector2 CompositeValue(const std::vector<InputAction::Binding>& bindings,
                       const std::vector<Control>& controls, size_t first) {
    float up = 0.0f, down = 0.0f, left = 0.0f, right = 0.0f;
    // Parts are the unbroken run of bindings after the header, so the loop ends at the next plain
    // binding or composite. The shared index i is valid because controls_ has one entry per
    // binding.
    for (size_t i = first + 1; i < bindings.size() && bindings[i].isPartOfComposite; ++i) {
        if (!ControlPress(controls[i]).now) continue;
        const std::string& part = bindings[i].name;
        // Directions are set, not summed, so W and the up arrow both bound to "up" still give 1.
        if (part == "up") up = 1.0f;
        if (part == "down") down = 1.0f;
        if (part == "left") left = 1.0f;
        if (part == "right") right = 1.0f;
    }
    // Opposite directions cancel to 0. Up with right gives (1, 1), squared length 2, which is
    // scaled to about (0.71, 0.71); a single direction has length 1 and is left alone.
    const Vector2 v{right - left, up - down};
    return v.sqrMagnitude() > 1.0f ? v.normalized() : v;  // diagonals as fast as straight lines
}

}  // namespace

InputAction::InputAction(std::string mapName, std::string name, Type type,
                         std::string expectedControlType, std::vector<Binding> bindings,
                         bool initialStateCheck)
    : mapName_(std::move(mapName)),
      name_(std::move(name)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      bindings_(std::move(bindings)),
      initialStateCheck_(initialStateCheck) {
    controls_.reserve(bindings_.size());
    // Reads the member, since the parameter was moved from above. Unresolved paths are stored as
    // None rather than skipped, which keeps both lists aligned.
    for (const Binding& b : bindings_) controls_.push_back(Resolve(b));
}

bool InputAction::IsPressed() const {
    return enabled_ && PressOf(controls_).now;
}

bool InputAction::WasPressedThisFrame() const {
    const Press p = PressOf(controls_);
    // The previous frame comes from Input, not from this action, so enabling an action while its
    // button is already held does not report a press.
    return enabled_ && p.now && !p.before;
}

bool InputAction::WasReleasedThisFrame() const {
    const Press p = PressOf(controls_);
    // Likewise, letting go after Disable reports no release; code that tracks a hold must end it
    // itself when it disables the action.
    return enabled_ && !p.now && p.before;
}

Vector2 InputAction::ReadVector2() const {
    if (!enabled_) return {};
    std::optional<Vector2> first;
    // Binding order decides among non-touch values, while a touch returns at once. With the mouse
    // at (10, 20) bound first and a finger at (300, 400) bound second, the result is (300, 400).
    for (size_t i = 0; i < controls_.size(); ++i) {
        // Parts were already read through their composite's header.
        if (bindings_[i].isPartOfComposite) continue;
        Reading r;
        if (controls_[i] == Control::Composite2D) {
            const Vector2 v = CompositeValue(bindings_, controls_, i);
            // An idle composite stays empty so that a later binding can answer, unlike a mouse
            // delta of zero, which counts as a value.
            if (v.sqrMagnitude() > 0.0f) r.value = v;
        } else {
            r = ControlVector(controls_[i]);
        }
        if (!r.value) continue;
        if (r.fromTouch) return *r.value;  // a finger on the glass is the newest pointer
        if (!first) first = r.value;
    }
    return first.value_or(Vector2{});
}

float InputAction::ReadFloat() const {
    // Either marker makes the action a button. Otherwise the result is a length, so it is never
    // negative and carries no direction: (-3, 4) reads as 5.
    if (type_ == Type::Button || expectedControlType_ == "Button") return IsPressed() ? 1.0f : 0.0f;
    return ReadVector2().magnitude();
}

// Matching is exact and case-sensitive; the caller decides what an unknown name means.
std::optional<InputAction::Type> InputAction::ParseType(std::string_view text) {
    if (text == "Value") return Type::Value;
    if (text == "Button") return Type::Button;
    if (text == "PassThrough") return Type::PassThrough;
    return std::nullopt;
}

const char* InputAction::TypeName(Type type) {
    switch (type) {
        case Type::Value:
            return "Value";
        case Type::Button:
            return "Button";
        case Type::PassThrough:
            return "PassThrough";
    }
    // Reached only by a value outside the enumerators.
    return "Value";
}

}  // namespace engine
