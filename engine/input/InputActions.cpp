/*
 * Builds a set of action maps and control schemes from JSON text, then offers lookup and group
 * switching over the result. FromJson checks the root and hands each map and scheme to a reader,
 * which passes down one shared error string and stops at the first failure, so a caller gets a
 * complete definition or none. Within a map the actions are read before the bindings, because
 * bindings refer to actions by name. Lookups return pointers into the vectors owned by the object.
 */
#include "engine/input/InputActions.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// Field readers that never throw: a wrong type is reported, a missing optional field is fine.
bool ReadString(const json& object, const char* key, std::string& out, bool required,
                std::string& error, const std::string& where) {
    // Expects an object; the callers check that first so they can report a better message.
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) error = where + " has no \"" + key + "\"";
        // A missing optional field leaves out untouched, so whatever the caller put there
        // beforehand serves as the default.
        return !required;
    }
    if (!it->is_string()) {
        error = where + ": \"" + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const json& object, const char* key, bool& out, std::string& error,
              const std::string& where) {
    const auto it = object.find(key);
    // Flags are optional everywhere, and a missing one keeps the caller's initial value.
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        error = where + ": \"" + key + "\" is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

const json* ReadArray(const json& object, const char* key, std::string& error,
                      const std::string& where) {
    // Lets a missing list be iterated like an empty one, leaving null to mean only a wrong type.
    // It is static because its address is returned; other results point into the parsed document
    // and live only as long as it does.
    static const json empty = json::array();
    const auto it = object.find(key);
    if (it == object.end()) return &empty;
    if (!it->is_array()) {
        error = where + ": \"" + key + "\" is not a list";
        return nullptr;
    }
    return &*it;
}

// Collects an action's bindings while the map is read. InputAction resolves its bindings in its
// constructor and cannot take more later, so it is built only once the list is complete.
struct ActionDraft {
    std::string name;
    InputAction::Type type = InputAction::Type::Value;
    std::string expectedControlType;
    bool initialStateCheck = false;
    std::vector<InputAction::Binding> bindings;
};

bool ReadAction(const json& item, const std::string& mapName, ActionDraft& draft,
                std::string& error) {
    const std::string where = "an action of map \"" + mapName + "\"";
    if (!item.is_object()) {
        error = where + " is not an object";
        return false;
    }
    if (!ReadString(item, "name", draft.name, true, error, where)) return false;
    if (draft.name.empty()) {
        error = where + " has an empty name";
        return false;
    }
    // From here on messages can name the action itself, such as action "UI/Click"; before this
    // only the map was known.
    const std::string named = "action \"" + mapName + "/" + draft.name + "\"";
    // Preset because ReadString leaves it alone when the field is missing, so an action with no
    // type becomes a Value.
    std::string type = "Value";
    if (!ReadString(item, "type", type, false, error, named)) return false;
    const auto parsed = InputAction::ParseType(type);
    if (!parsed) {
        error = named + " has an unknown type \"" + type + "\"";
        return false;
    }
    draft.type = *parsed;
    return ReadString(item, "expectedControlType", draft.expectedControlType, false, error,
                      named) &&
           ReadBool(item, "initialStateCheck", draft.initialStateCheck, error, named);
}

bool ReadBinding(const json& item, const std::string& mapName, std::vector<ActionDraft>& drafts,
                 std::string& error) {
    const std::string where = "a binding of map \"" + mapName + "\"";
    if (!item.is_object()) {
        error = where + " is not an object";
        return false;
    }
    InputAction::Binding b;
    std::string action;
    if (!ReadString(item, "path", b.path, true, error, where) ||
        !ReadString(item, "action", action, true, error, where) ||
        !ReadString(item, "name", b.name, false, error, where) ||
        !ReadString(item, "groups", b.groups, false, error, where) ||
        !ReadBool(item, "isComposite", b.isComposite, error, where) ||
        !ReadBool(item, "isPartOfComposite", b.isPartOfComposite, error, where)) {
        return false;
    }
    for (ActionDraft& d : drafts) {
        if (d.name != action) continue;
        // A part must directly follow its composite or another part within the same action, since
        // CompositeValue reads an unbroken run. Composite, up, down is accepted; a plain mouse
        // binding followed by up is an error. Only this action's own list is examined, so bindings
        // of other actions may stand between them in the document.
        if (b.isPartOfComposite && (d.bindings.empty() || (!d.bindings.back().isComposite &&
                                                           !d.bindings.back().isPartOfComposite))) {
            error = "binding \"" + b.path + "\" of \"" + mapName + "/" + action +
                    "\" is a composite part with no composite before it";
            return false;
        }
        d.bindings.push_back(std::move(b));
        return true;
    }
    error =
        "binding \"" + b.path + "\" names no action \"" + action + "\" in map \"" + mapName + "\"";
    return false;
}

bool ReadMap(const json& item, std::vector<InputActionMap>& maps, std::string& error) {
    if (!item.is_object()) {
        error = "an action map is not an object";
        return false;
    }
    std::string name;
    if (!ReadString(item, "name", name, true, error, "an action map")) return false;
    // Lookup returns the first map with a matching name, so a second one could never be found by
    // name.
    for (const InputActionMap& m : maps) {
        if (m.name() == name) {
            error = "action map \"" + name + "\" is defined twice";
            return false;
        }
    }
    const std::string where = "action map \"" + name + "\"";
    const json* actions = ReadArray(item, "actions", error, where);
    const json* bindings = ReadArray(item, "bindings", error, where);
    // Tested after both reads; either failure has already filled in error.
    if (actions == nullptr || bindings == nullptr) return false;

    std::vector<ActionDraft> drafts;
    for (const json& a : *actions) {
        ActionDraft draft;
        if (!ReadAction(a, name, draft, error)) return false;
        // Bindings attach to the first draft of a matching name, so a duplicate would stay without
        // any.
        for (const ActionDraft& d : drafts) {
            if (d.name == draft.name) {
                error = "action \"" + name + "/" + draft.name + "\" is defined twice";
                return false;
            }
        }
        drafts.push_back(std::move(draft));
    }
    for (const json& b : *bindings) {
        // Appends in document order, which becomes the order in which ReadVector2 considers an
        // action's bindings.
        if (!ReadBinding(b, name, drafts, error)) return false;
    }
    std::vector<InputAction> built;
    built.reserve(drafts.size());
    for (ActionDraft& d : drafts) {
        // The map name is copied into each action and moved only afterwards, into the map itself;
        // moving it earlier would leave later actions nameless.
        built.emplace_back(name, std::move(d.name), d.type, std::move(d.expectedControlType),
                           std::move(d.bindings), d.initialStateCheck);
    }
    maps.emplace_back(std::move(name), std::move(built));
    return true;
}

bool ReadScheme(const json& item, InputActions::ControlScheme& scheme, std::string& error) {
    if (!item.is_object()) {
        error = "a control scheme is not an object";
        return false;
    }
    if (!ReadString(item, "name", scheme.name, true, error, "a control scheme")) return false;
    const std::string where = "control scheme \"" + scheme.name + "\"";
    // Must come before the read below: a scheme without a bindingGroup keeps its own name as the
    // group.
    scheme.bindingGroup = scheme.name;
    if (!ReadString(item, "bindingGroup", scheme.bindingGroup, false, error, where)) return false;
    const json* devices = ReadArray(item, "devices", error, where);
    if (devices == nullptr) return false;
    for (const json& d : *devices) {
        std::string path;
        if (!d.is_object() || !ReadString(d, "devicePath", path, true, error, where + " device")) {
            // ReadString has already explained its failure, so an empty error means the device was
            // not an object. This depends on error being cleared at the start of FromJson.
            if (error.empty()) error = where + ": a device is not an object";
            return false;
        }
        scheme.devices.push_back(std::move(path));
    }
    return true;
}

}  // namespace

std::optional<InputActions> InputActions::FromJson(std::string_view text, std::string& error) {
    // Clears any message left from an earlier call, which ReadScheme also relies on.
    error.clear();
    // The non-throwing parse: the web build runs without exceptions.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw.
    if (root.is_discarded()) {
        error = "not JSON (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the definition is not a JSON object";
        return std::nullopt;
    }
    InputActions result;
    // The definition's name is optional and stays empty when missing, as do both lists below. An
    // empty object {} is therefore a valid definition with no maps.
    if (!ReadString(root, "name", result.name_, false, error, "the definition"))
        return std::nullopt;
    const json* maps = ReadArray(root, "maps", error, "the definition");
    const json* schemes = ReadArray(root, "controlSchemes", error, "the definition");
    if (maps == nullptr || schemes == nullptr) return std::nullopt;
    for (const json& m : *maps) {
        // Maps read before a failure are dropped along with result.
        if (!ReadMap(m, result.maps_, error)) return std::nullopt;
    }
    for (const json& s : *schemes) {
        ControlScheme scheme;
        if (!ReadScheme(s, scheme, error)) return std::nullopt;
        result.schemes_.push_back(std::move(scheme));
    }
    return result;
}

InputActionMap* InputActions::FindActionMap(std::string_view name) {
    for (InputActionMap& m : maps_) {
        if (m.name() == name) return &m;
    }
    return nullptr;
}

InputAction* InputActions::FindAction(std::string_view mapAndAction) {
    // Splits at the first slash: "UI/Click" is action "Click" of map "UI", and "a/b/c" looks for
    // "b/c" in "a". A map whose own name contains a slash cannot be reached this way.
    const size_t slash = mapAndAction.find('/');
    if (slash == std::string_view::npos) return nullptr;
    InputActionMap* map = FindActionMap(mapAndAction.substr(0, slash));
    return map != nullptr ? map->FindAction(mapAndAction.substr(slash + 1)) : nullptr;
}

int InputActions::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < schemes_.size(); ++i) {
        if (schemes_[i].name == name) return static_cast<int>(i);
    }
    // No such scheme; callers must test for -1 before indexing.
    return -1;
}

std::vector<InputAction*> InputActions::actions() {
    std::vector<InputAction*> all;
    for (InputActionMap& m : maps_) {
        // Lists the actions map by map in document order. The pointers stay valid only while the
        // maps and their action lists are not resized or destroyed.
        for (InputAction& a : m.actions()) all.push_back(&a);
    }
    return all;
}

// Actions start out disabled, so a freshly loaded definition reads as idle until this or a
// narrower Enable is called.
void InputActions::Enable() {
    for (InputActionMap& m : maps_) m.Enable();
}

void InputActions::Disable() {
    for (InputActionMap& m : maps_) m.Disable();
}

}  // namespace engine
