/*
 * Turns a JSON input definition into fixed accessors for a known set of maps, actions and control
 * schemes. Build parses the text, finds every required map and action by name and stores their
 * indices; only a complete definition is moved into asset_ and sets valid_. An accessor such as
 * UI().Click() passes a slot number to ActionAt, which goes through the slot table and the stored
 * indices to the action. While valid_ is false, the map and action accessors return the unbound
 * members instead. Control schemes are optional and are looked up on request.
 */
#include "game/match/VexoControls.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace game {

using engine::InputAction;
using engine::InputActionMap;
using engine::InputActions;
using engine::Log;

namespace {

// The stand-in definition: the actions a match reads (the mouse and the first finger for the
// paddle, any finger for the interface, the back key), every other action present and unbound.
constexpr std::string_view kFallback = R"json(
{
  "name": "VexoControls",
  "maps": [
    {"name": "Player",
     "actions": [
       {"name": "Move", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
       {"name": "Look", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
       {"name": "Fire", "type": "Button", "expectedControlType": "Button"}],
     "bindings": []},
    {"name": "UI",
     "actions": [
       {"name": "Navigate", "type": "PassThrough", "expectedControlType": "Vector2"},
       {"name": "Submit", "type": "Button", "expectedControlType": "Button"},
       {"name": "Cancel", "type": "Button", "expectedControlType": "Button"},
       {"name": "Point", "type": "PassThrough", "expectedControlType": "Vector2",
        "initialStateCheck": true},
       {"name": "Click", "type": "PassThrough", "expectedControlType": "Button",
        "initialStateCheck": true},
       {"name": "ScrollWheel", "type": "PassThrough", "expectedControlType": "Vector2"},
       {"name": "MiddleClick", "type": "PassThrough", "expectedControlType": "Button"},
       {"name": "RightClick", "type": "PassThrough", "expectedControlType": "Button"},
       {"name": "TrackedDevicePosition", "type": "PassThrough", "expectedControlType": "Vector3"},
       {"name": "TrackedDeviceOrientation", "type": "PassThrough",
        "expectedControlType": "Quaternion"}],
     "bindings": [
       {"path": "*/{Cancel}", "groups": "Keyboard&Mouse;Touch", "action": "Cancel"},
       {"path": "<Mouse>/position", "groups": "Keyboard&Mouse", "action": "Point"},
       {"path": "<Touchscreen>/touch*/position", "groups": "Touch", "action": "Point"},
       {"path": "<Mouse>/leftButton", "groups": "Keyboard&Mouse", "action": "Click"},
       {"path": "<Touchscreen>/touch*/press", "groups": "Touch", "action": "Click"}]},
    {"name": "Editor",
     "actions": [
       {"name": "MouseMove", "type": "Value", "expectedControlType": "Vector2",
        "initialStateCheck": true},
       {"name": "LeftClick", "type": "Button", "expectedControlType": "Button",
        "initialStateCheck": true}],
     "bindings": [
       {"path": "<Mouse>/position", "groups": "Keyboard&Mouse", "action": "MouseMove"},
       {"path": "<Touchscreen>/touch0/position", "groups": "Touch", "action": "MouseMove"},
       {"path": "<Mouse>/leftButton", "groups": "Keyboard&Mouse", "action": "LeftClick"},
       {"path": "<Touchscreen>/touch0/tap", "groups": "Touch", "action": "LeftClick"}]}
  ],
  "controlSchemes": [
    {"name": "Keyboard&Mouse", "bindingGroup": "Keyboard&Mouse",
     "devices": [{"devicePath": "<Keyboard>"}, {"devicePath": "<Mouse>"}]},
    {"name": "Touch", "bindingGroup": "Touch", "devices": [{"devicePath": "<Touchscreen>"}]}
  ]
}
)json";

// The position is the map number used in ActionSlot::map, in maps_ and by the MapActions
// subclasses, so the order must match theirs.
constexpr std::array<std::string_view, 3> kMapNames{"Player", "UI", "Editor"};

// map is a position in kMapNames, and name is searched for inside that map only, so two maps could
// each have an action of the same name.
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

// The order must match the numbers passed to Scheme in the header; TouchScheme, for example, asks
// for 2.
constexpr std::array<std::string_view, 6> kSchemeNames{"Keyboard&Mouse", "Gamepad", "Touch",
                                                       "Joystick",       "XR",      "Keyboard"};

}  // namespace

std::string_view VexoControls::fallbackDefinition() {
    return kFallback;
}

// Tries the data file first and builds from kFallback only if the file cannot be loaded or Build
// turns it down. A second Build is possible because it resets every index before searching.
VexoControls::VexoControls() {
    const std::string path = engine::Resources::DataPath(std::string(kDataFile));
    const std::optional<std::string> text = engine::Resources::LoadText(std::string(kDataFile));
    if (text && Build(*text)) return;
    Log::Error(kAssetName, ": ", text ? "the definition in " : "no definition at ", path,
               text ? " is unusable" : "", "; the built-in mouse and touch controls stand in");
    Build(kFallback);
}

// The result of Build is dropped; isValid() tells the caller whether the definition was taken.
VexoControls::VexoControls(std::string_view json) {
    Build(json);
}

// Works on the local parsed until everything is found, so asset_ and valid_ change only on
// success. maps_ and actions_ may be partly filled after a failure, which is why the accessors
// test valid_ before using them.
bool VexoControls::Build(std::string_view json) {
    // A table that grows without its constant in the header stops the build here.
    static_assert(kActionSlots.size() == kActions && kMapNames.size() == kMaps &&
                  kSchemeNames.size() == kSchemes);
    schemes_.fill(-1);
    std::string error;
    std::optional<InputActions> parsed = InputActions::FromJson(json, error);
    if (!parsed) {
        Log::Error(kAssetName, ": the input-actions definition is unusable: ", error);
        return false;
    }
    // Missing names do not end the search, so one run logs all of them.
    bool complete = true;
    for (int m = 0; m < kMaps; ++m) {
        maps_[m] = -1;
        const auto& found = parsed->maps();
        for (size_t i = 0; i < found.size(); ++i) {
            // There is no break, so if two maps share a name the last one counts; the action
            // search below does the same.
            if (found[i].name() == kMapNames[m]) maps_[m] = static_cast<int>(i);
        }
        if (maps_[m] < 0) {
            Log::Error(kAssetName, ": input action map \"", kMapNames[m], "\" is missing");
            complete = false;
        }
    }
    for (int s = 0; s < kActions; ++s) {
        const ActionSlot& slot = kActionSlots[s];
        actions_[s] = -1;
        if (maps_[slot.map] < 0) continue;  // already reported with its map
        const auto& list = parsed->maps()[static_cast<size_t>(maps_[slot.map])].actions();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].name() == slot.name) actions_[s] = static_cast<int>(i);
        }
        if (actions_[s] < 0) {
            Log::Error(kAssetName, ": input action \"", kMapNames[slot.map], "/", slot.name,
                       "\" is missing");
            complete = false;
        }
    }
    if (!complete) return false;
    // The stored indices were found in parsed and still hold in asset_, since the move keeps the
    // order of the maps.
    asset_ = std::move(*parsed);
    valid_ = true;
    return true;
}

void VexoControls::Enable() {
    if (valid_) asset_.Enable();
}

void VexoControls::Disable() {
    if (valid_) asset_.Disable();
}

void VexoControls::Dispose() {
    // Must come before valid_ is cleared, because Disable does nothing on an invalid object.
    Disable();
    asset_ = InputActions();
    valid_ = false;
    schemes_.fill(-1);
}

std::vector<InputAction*> VexoControls::actions() {
    return valid_ ? asset_.actions() : std::vector<InputAction*>{};
}

InputActionMap& VexoControls::MapAt(int map) {
    if (!valid_) return unboundMap_;
    return asset_.maps()[static_cast<size_t>(maps_[static_cast<size_t>(map)])];
}

// A lookup in two steps. With the built-in definition, slot 7 is Click in map 1; maps_[1] leads to
// UI and actions_[7] is 4, the fifth action there.
InputAction& VexoControls::ActionAt(int slot) {
    if (!valid_) return unbound_;
    const ActionSlot& s = kActionSlots[static_cast<size_t>(slot)];
    return MapAt(s.map).actions()[static_cast<size_t>(actions_[static_cast<size_t>(slot)])];
}

// The index is kept once found. In the built-in definition Touch is the second scheme, so
// Scheme(2) stores 1 in schemes_[2]. A scheme that is not there leaves a negative index and is
// searched for again at each call.
const InputActions::ControlScheme& VexoControls::Scheme(int which) const {
    static const InputActions::ControlScheme none;
    int& index = schemes_[static_cast<size_t>(which)];
    if (index < 0) index = asset_.FindControlSchemeIndex(kSchemeNames[static_cast<size_t>(which)]);
    if (index < 0) return none;
    return asset_.controlSchemes()[static_cast<size_t>(index)];
}

// Resolved at each call rather than stored, so a MapActions copy taken before Dispose gives the
// unbound map afterwards.
InputActionMap& VexoControls::MapActions::Get() const {
    return owner_->MapAt(map_);
}

InputAction& VexoControls::MapActions::Action(int slot) const {
    return owner_->ActionAt(slot);
}

// clang-format off
InputAction& VexoControls::PlayerActions::Move() const { return Action(0); }
// The numbers here and below are positions in kActionSlots; moving a table row without changing
// them would return another action.
InputAction& VexoControls::PlayerActions::Look() const { return Action(1); }
InputAction& VexoControls::PlayerActions::Fire() const { return Action(2); }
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
InputAction& VexoControls::EditorActions::MouseMove() const { return Action(13); }
InputAction& VexoControls::EditorActions::LeftClick() const { return Action(14); }
// clang-format on

}  // namespace game
