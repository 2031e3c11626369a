/*
 * Parses a JSON input-actions definition and gives typed access to its maps, actions and control
 * schemes. The constructor looks up the expected maps and actions by name once and stores their
 * positions, so a later call such as Player().Fire() costs a few array reads instead of a string
 * search. Fixed slot numbers tie the accessors to the name tables here, and the stored positions
 * lead from a slot to the parsed object. An object that failed to load, or was disposed, hands out
 * its own unbound map and action, so callers need no check before use.
 */
#include "engine/input/VexoControls.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The game's input-actions definition (asset "VexoControls"), kept in the program so input
// works before any file is read.
constexpr std::string_view kDefinition = R"json(
{
  "name": "VexoControls",
  "maps": [
    {
      "name": "Player",
      "actions": [
        {"name": "Move", "type": "Value", "expectedControlType": "Vector2",
         "initialStateCheck": true},
        {"name": "Look", "type": "Value", "expectedControlType": "Vector2",
         "initialStateCheck": true},
        {"name": "Fire", "type": "Button", "expectedControlType": "Button",
         "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "path": "<Gamepad>/leftStick", "groups": "Gamepad", "action": "Move"},
        {"name": "WASD", "path": "2DVector", "groups": "", "action": "Move", "isComposite": true},
        {"name": "up", "path": "<Keyboard>/w", "groups": "Keyboard&Mouse",
         "action": "Move", "isPartOfComposite": true},
        {"name": "up", "path": "<Keyboard>/upArrow", "groups": "Keyboard&Mouse",
         "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/s", "groups": "Keyboard&Mouse",
         "action": "Move", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/downArrow", "groups": "Keyboard&Mouse",
         "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/a", "groups": "Keyboard&Mouse",
         "action": "Move", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/leftArrow", "groups": "Keyboard&Mouse",
         "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/d", "groups": "Keyboard&Mouse",
         "action": "Move", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/rightArrow", "groups": "Keyboard&Mouse",
         "action": "Move", "isPartOfComposite": true},
        {"name": "", "path": "<XRController>/{Primary2DAxis}", "groups": "XR", "action": "Move"},
        {"name": "", "path": "<Joystick>/stick", "groups": "Joystick", "action": "Move"},
        {"name": "", "path": "<Gamepad>/rightStick", "groups": "Gamepad", "action": "Look"},
        {"name": "", "path": "<Pointer>/delta", "groups": "Keyboard&Mouse;Touch",
         "action": "Look"},
        {"name": "", "path": "<Joystick>/{Hatswitch}", "groups": "Joystick", "action": "Look"},
        {"name": "", "path": "<Gamepad>/rightTrigger", "groups": "Gamepad", "action": "Fire"},
        {"name": "", "path": "<Mouse>/leftButton", "groups": "Keyboard&Mouse", "action": "Fire"},
        {"name": "", "path": "<Touchscreen>/primaryTouch/tap", "groups": "Touch",
         "action": "Fire"},
        {"name": "", "path": "<Joystick>/trigger", "groups": "Joystick", "action": "Fire"},
        {"name": "", "path": "<XRController>/{PrimaryAction}", "groups": "XR", "action": "Fire"}
      ]
    },
    {
      "name": "UI",
      "actions": [
        {"name": "Navigate", "type": "PassThrough", "expectedControlType": "Vector2",
         "initialStateCheck": false},
        {"name": "Submit", "type": "Button", "expectedControlType": "Button",
         "initialStateCheck": false},
        {"name": "Cancel", "type": "Button", "expectedControlType": "Button",
         "initialStateCheck": false},
        {"name": "Point", "type": "PassThrough", "expectedControlType": "Vector2",
         "initialStateCheck": true},
        {"name": "Click", "type": "PassThrough", "expectedControlType": "Button",
         "initialStateCheck": true},
        {"name": "ScrollWheel", "type": "PassThrough", "expectedControlType": "Vector2",
         "initialStateCheck": false},
        {"name": "MiddleClick", "type": "PassThrough", "expectedControlType": "Button",
         "initialStateCheck": false},
        {"name": "RightClick", "type": "PassThrough", "expectedControlType": "Button",
         "initialStateCheck": false},
        {"name": "TrackedDevicePosition", "type": "PassThrough", "expectedControlType": "Vector3",
         "initialStateCheck": false},
        {"name": "TrackedDeviceOrientation", "type": "PassThrough",
         "expectedControlType": "Quaternion", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "Gamepad", "path": "2DVector", "groups": "",
         "action": "Navigate", "isComposite": true},
        {"name": "up", "path": "<Gamepad>/leftStick/up", "groups": "Gamepad",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "up", "path": "<Gamepad>/rightStick/up", "groups": "Gamepad",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "down", "path": "<Gamepad>/leftStick/down", "groups": "Gamepad",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "down", "path": "<Gamepad>/rightStick/down", "groups": "Gamepad",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "left", "path": "<Gamepad>/leftStick/left", "groups": "Gamepad",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "left", "path": "<Gamepad>/rightStick/left", "groups": "Gamepad",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "right", "path": "<Gamepad>/leftStick/right", "groups": "Gamepad",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "right", "path": "<Gamepad>/rightStick/right", "groups": "Gamepad",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "Joystick", "path": "2DVector", "groups": "",
         "action": "Navigate", "isComposite": true},
        {"name": "up", "path": "<Joystick>/stick/up", "groups": "Joystick",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "down", "path": "<Joystick>/stick/down", "groups": "Joystick",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "left", "path": "<Joystick>/stick/left", "groups": "Joystick",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "right", "path": "<Joystick>/stick/right", "groups": "Joystick",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "Keyboard", "path": "2DVector", "groups": "",
         "action": "Navigate", "isComposite": true},
        {"name": "up", "path": "<Keyboard>/w", "groups": "Keyboard&Mouse",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "up", "path": "<Keyboard>/upArrow", "groups": "Keyboard&Mouse",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/s", "groups": "Keyboard&Mouse",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "down", "path": "<Keyboard>/downArrow", "groups": "Keyboard&Mouse",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/a", "groups": "Keyboard&Mouse",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "left", "path": "<Keyboard>/leftArrow", "groups": "Keyboard&Mouse",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/d", "groups": "Keyboard&Mouse",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "right", "path": "<Keyboard>/rightArrow", "groups": "Keyboard&Mouse",
         "action": "Navigate", "isPartOfComposite": true},
        {"name": "", "path": "<Gamepad>/dpad", "groups": "Gamepad", "action": "Navigate"},
        {"name": "", "path": "*/{Cancel}",
         "groups": "Keyboard&Mouse;Gamepad;Touch;Joystick;XR;Keyboard", "action": "Cancel"},
        {"name": "", "path": "<Mouse>/position", "groups": "Keyboard&Mouse", "action": "Point"},
        {"name": "", "path": "<Pen>/position", "groups": "Keyboard&Mouse", "action": "Point"},
        {"name": "", "path": "<Touchscreen>/touch*/position", "groups": "Touch",
         "action": "Point"},
        {"name": "", "path": "<Mouse>/leftButton", "groups": "Keyboard&Mouse", "action": "Click"},
        {"name": "", "path": "<Pen>/tip", "groups": "Keyboard&Mouse", "action": "Click"},
        {"name": "", "path": "<Touchscreen>/touch*/press", "groups": "Touch", "action": "Click"},
        {"name": "", "path": "<XRController>/trigger", "groups": "XR", "action": "Click"},
        {"name": "", "path": "<Mouse>/scroll", "groups": "Keyboard&Mouse",
         "action": "ScrollWheel"},
        {"name": "", "path": "<Mouse>/middleButton", "groups": "Keyboard&Mouse",
         "action": "MiddleClick"},
        {"name": "", "path": "<Mouse>/rightButton", "groups": "Keyboard&Mouse",
         "action": "RightClick"},
        {"name": "", "path": "<XRController>/devicePosition", "groups": "XR",
         "action": "TrackedDevicePosition"},
        {"name": "", "path": "<XRController>/deviceRotation", "groups": "XR",
         "action": "TrackedDeviceOrientation"}
      ]
    },
    {
      "name": "Editor",
      "actions": [
        {"name": "MouseMove", "type": "Value", "expectedControlType": "Vector2",
         "initialStateCheck": true},
        {"name": "LeftClick", "type": "Button", "expectedControlType": "Button",
         "initialStateCheck": true}
      ],
      "bindings": [
        {"name": "", "path": "<Mouse>/position", "groups": "Keyboard&Mouse",
         "action": "MouseMove"},
        {"name": "", "path": "<Touchscreen>/touch0/position", "groups": "Touch",
         "action": "MouseMove"},
        {"name": "", "path": "<Mouse>/leftButton", "groups": "Keyboard&Mouse",
         "action": "LeftClick"},
        {"name": "", "path": "<Touchscreen>/touch0/tap", "groups": "Touch", "action": "LeftClick"}
      ]
    }
  ],
  "controlSchemes": [
    {"name": "Keyboard&Mouse", "bindingGroup": "Keyboard&Mouse",
     "devices": [{"devicePath": "<Keyboard>"}, {"devicePath": "<Mouse>"}]},
    {"name": "Gamepad", "bindingGroup": "Gamepad",
     "devices": [{"devicePath": "<Gamepad>"}]},
    {"name": "Touch", "bindingGroup": "Touch",
     "devices": [{"devicePath": "<Touchscreen>"}]},
    {"name": "Joystick", "bindingGroup": "Joystick",
     "devices": [{"devicePath": "<Joystick>"}]},
    {"name": "XR", "bindingGroup": "XR",
     "devices": [{"devicePath": "<XRController>"}]},
    {"name": "Keyboard", "bindingGroup": "Keyboard",
     "devices": [{"devicePath": "<Keyboard>"}]}
  ]
}
)json";

// The position in this table is the map number used by ActionSlot::map and by the constructors of
// PlayerActions (0), UIActions (1) and EditorActions (2), so the order must agree with them. The
// order of maps in the JSON is free, because they are matched by name.
constexpr std::array<std::string_view, 3> kMapNames{"Player", "UI", "Editor"};

// Names one expected action. The map field is a position in kMapNames, not in the parsed
// definition; maps_ translates between the two.
struct ActionSlot {
    int map;
    std::string_view name;
};

// In accessor order; the map accessors index into this table.
constexpr std::array<ActionSlot, 15> kActionSlots{{
    {0, "Move"},
    {0, "Look"},
    {0, "Fire"},
    {1, "Navigate"},
    {1, "Submit"},
    {1, "Cancel"},
    {1, "Point"},
    {1, "Click"},
    {1, "ScrollWheel"},
    {1, "MiddleClick"},
    {1, "RightClick"},
    {1, "TrackedDevicePosition"},
    {1, "TrackedDeviceOrientation"},
    {2, "MouseMove"},
    {2, "LeftClick"},
}};

// Ordered by the numbers that the scheme accessors in the header pass to Scheme(): 0 for
// KeyboardMouseScheme up to 5 for KeyboardScheme. Swapping two entries would make those accessors
// return each other's scheme without an error.
constexpr std::array<std::string_view, 6> kSchemeNames{"Keyboard&Mouse", "Gamepad", "Touch",
                                                       "Joystick",       "XR",      "Keyboard"};

}  // namespace

// The view refers to a string literal, so it stays usable for the whole run and needs no
// VexoControls object.
std::string_view VexoControls::definition() {
    return kDefinition;
}

// Delegates so that the built-in text passes the same parsing and name checks as a definition
// supplied by the caller.
VexoControls::VexoControls() : VexoControls(kDefinition) {}

// Works on a local parse result and moves it into asset_ only after each expected map and action
// has been found. On failure asset_ stays empty and valid_ stays false, so a partly matching
// definition is never exposed. Missing control schemes are not checked here; Scheme() deals with
// them when asked.
VexoControls::VexoControls(std::string_view json) {
    // Ties the table lengths to the array sizes declared in the header. Only the lengths are
    // compared, so the order of the entries still has to be kept by hand.
    static_assert(kActionSlots.size() == kActions && kMapNames.size() == kMaps &&
                  kSchemeNames.size() == kSchemes);
    // The header's initializer leaves zeros, which Scheme() would take for an already found scheme
    // at position 0. This has to happen before the early returns, because Scheme() can be called
    // on an invalid object too.
    schemes_.fill(-1);
    std::string error;
    std::optional<InputActions> parsed = InputActions::FromJson(json, error);
    if (!parsed) {
        Log::Error(kAssetName, ": the input-actions definition is unusable: ", error);
        return;
    }
    // A missing name clears this flag instead of returning at once, so a single run logs the gaps
    // in the whole definition.
    bool complete = true;
    for (int m = 0; m < kMaps; ++m) {
        maps_[m] = -1;
        const auto& found = parsed->maps();
        // Scans to the end without a break, so with duplicate names the last one wins: maps called
        // Player, UI, Player would give maps_[0] = 2.
        for (size_t i = 0; i < found.size(); ++i) {
            if (found[i].name() == kMapNames[m]) maps_[m] = static_cast<int>(i);
        }
        if (maps_[m] < 0) {
            Log::Error(kAssetName, ": input action map \"", kMapNames[m], "\" is missing");
            complete = false;
        }
    }
    // Resolves each slot to a position inside its own map. With the built-in definition, slot 7 is
    // {1, "Click"}: maps_[1] is 1, and Click is the fifth action of UI, so actions_[7] becomes 4.
    // Maps must be resolved first, since this loop reads maps_.
    for (int s = 0; s < kActions; ++s) {
        const ActionSlot& slot = kActionSlots[s];
        actions_[s] = -1;
        if (maps_[slot.map] < 0) continue;  // already reported with its map
        const auto& list = parsed->maps()[static_cast<size_t>(maps_[slot.map])].actions();
        // As with the maps, the last action of a given name is the one kept. The search stays
        // within one map, so two maps may use the same action name without clashing.
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].name() == slot.name) actions_[s] = static_cast<int>(i);
        }
        if (actions_[s] < 0) {
            Log::Error(kAssetName, ": input action \"", kMapNames[slot.map], "/", slot.name,
                       "\" is missing");
            complete = false;
        }
    }
    if (!complete) return;
    // Positions rather than pointers were stored above, so they still hold after the move: the
    // vectors keep their order in the new owner. From here on, adding or removing maps or actions
    // in asset_ would make them stale.
    asset_ = std::move(*parsed);
    valid_ = true;
}

// Does nothing on an invalid or disposed object. Enabling a single map through MapActions takes
// another route: it goes to MapAt(), which then supplies the unbound map.
void VexoControls::Enable() {
    if (valid_) asset_.Enable();
}

void VexoControls::Disable() {
    if (valid_) asset_.Disable();
}

// Disable() must come first, while valid_ is still true and the maps still exist; after the reset
// it would do nothing. References and pointers to maps or actions obtained earlier must not be
// used after this call. Clearing valid_ makes the old contents of maps_ and actions_ harmless, as
// they are read only when it is true. A second call finds nothing left to disable and repeats the
// reset.
void VexoControls::Dispose() {
    Disable();
    asset_ = InputActions();
    valid_ = false;
    schemes_.fill(-1);
}

// An invalid object yields an empty list; the unbound action is not included, so loops over the
// result simply do not run.
std::vector<InputAction*> VexoControls::actions() {
    return valid_ ? asset_.actions() : std::vector<InputAction*>{};
}

// Takes a map number from kMapNames (0 to 2) and does not check its range. On a valid object maps_
// holds no -1, because the constructor sets valid_ only after finding every map, so the cast to
// size_t cannot wrap.
InputActionMap& VexoControls::MapAt(int map) {
    if (!valid_) return unboundMap_;
    return asset_.maps()[static_cast<size_t>(maps_[static_cast<size_t>(map)])];
}

// Two translations happen here: the slot gives the map number and, through actions_, the position
// within that map. For slot 14, {2, "LeftClick"}, the built-in definition gives map 2 and action
// 1. The invalid case returns first, since actions_ may then hold -1 or never have been filled.
// Each unresolved slot shares the one unbound_ member, so a change made through one accessor shows
// in the others.
InputAction& VexoControls::ActionAt(int slot) {
    if (!valid_) return unbound_;
    const ActionSlot& s = kActionSlots[static_cast<size_t>(slot)];
    return MapAt(s.map).actions()[static_cast<size_t>(actions_[static_cast<size_t>(slot)])];
}

// Finds a scheme by name on first use and remembers its position. Although const, the method
// writes to the mutable schemes_ cache, so a first call does change the object.
const InputActions::ControlScheme& VexoControls::Scheme(int which) const {
    // Static because a reference to it is returned and has to outlive the call; it is shared by
    // all VexoControls objects.
    static const InputActions::ControlScheme none;
    int& index = schemes_[static_cast<size_t>(which)];
    // A failed search leaves -1 in the cache, so a missing scheme is looked up again on each call
    // and the empty one is returned each time. The same path serves invalid and disposed objects,
    // whose asset_ has no schemes.
    if (index < 0) index = asset_.FindControlSchemeIndex(kSchemeNames[static_cast<size_t>(which)]);
    if (index < 0) return none;
    return asset_.controlSchemes()[static_cast<size_t>(index)];
}

// Asks the owner anew on each call instead of keeping a map reference, so a MapActions made before
// Dispose() gets the unbound map afterwards. The owner itself must outlive it.
InputActionMap& VexoControls::MapActions::Get() const {
    return owner_->MapAt(map_);
}

// The slot counts across all maps, not within map_, so map_ plays no part here; the table entry
// for the slot decides the map.
InputAction& VexoControls::MapActions::Action(int slot) const {
    return owner_->ActionAt(slot);
}

// clang-format off
InputAction& VexoControls::PlayerActions::Move() const { return Action(0); }
// These numbers are positions in kActionSlots. Inserting an entry in the middle of that table
// shifts each later action, so the accessors after it must be renumbered and kActions raised.
InputAction& VexoControls::PlayerActions::Look() const { return Action(1); }
InputAction& VexoControls::PlayerActions::Fire() const { return Action(2); }
// UI slots start at 3, after the three Player actions, and run to 12.
InputAction& VexoControls::UIActions::Navigate() const { return Action(3); }
InputAction& VexoControls::UIActions::Submit() const { return Action(4); }
InputAction& VexoControls::UIActions::Cancel() const { return Action(5); }
InputAction& VexoControls::UIActions::Point() const { return Action(6); }
InputAction& VexoControls::UIActions::Click() const { return Action(7); }
InputAction& VexoControls::UIActions::ScrollWheel() const { return Action(8); }
InputAction& VexoControls::UIActions::MiddleClick() const { return Action(9); }
InputAction& VexoControls::UIActions::RightClick() const { return Action(10); }
InputAction& VexoControls::UIActions::TrackedDevicePosition() const { return Action(11); }
InputAction& VexoControls::UIActions::TrackedDeviceOrientation() const { return Action(12); }
// Editor takes the last two slots, 13 and 14.
InputAction& VexoControls::EditorActions::MouseMove() const { return Action(13); }
InputAction& VexoControls::EditorActions::LeftClick() const { return Action(14); }
// clang-format on

}  // namespace engine
