#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/input/InputActions.h"

namespace game {

// The game's input actions: the maps Player, UI and Editor (asset "VexoControls"), read from
// a data file so that bindings change without a rebuild.
class VexoControls {
public:
    static constexpr std::string_view kAssetName = "VexoControls";
    static constexpr std::string_view kDataFile = "input/VexoControls.json";
    // Stands in when the data file is missing or unusable: every map and action, bound to the
    // mouse, the touchscreen and the back key only, which is all a match needs.
    static std::string_view fallbackDefinition();

    // From the data file; a missing or unusable file is logged and the fallback is used.
    VexoControls();
    // Exactly this definition. One missing a map or action logs an error and leaves the object
    // invalid: every action then reads zero and is never pressed.
    explicit VexoControls(std::string_view json);

    bool isValid() const { return valid_; }
    const engine::InputActions& asset() const { return asset_; }

    void Enable();
    void Disable();
    // Drops the definition; the object stays usable but inert.
    void Dispose();
    // Every action of every map; valid while this object lives and is not disposed.
    std::vector<engine::InputAction*> actions();

    // One map of this object; copies refer to the same VexoControls.
    class MapActions {
    public:
        engine::InputActionMap& Get() const;
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }

    protected:
        MapActions(VexoControls& owner, int map) : owner_(&owner), map_(map) {}
        engine::InputAction& Action(int slot) const;

    private:
        VexoControls* owner_;
        int map_;
    };

    class PlayerActions : public MapActions {
    public:
        explicit PlayerActions(VexoControls& owner) : MapActions(owner, 0) {}
        engine::InputAction& Move() const;
        engine::InputAction& Look() const;
        engine::InputAction& Fire() const;
    };

    class UIActions : public MapActions {
    public:
        explicit UIActions(VexoControls& owner) : MapActions(owner, 1) {}
        engine::InputAction& Navigate() const;
        engine::InputAction& Submit() const;
        engine::InputAction& Cancel() const;
        engine::InputAction& Point() const;
        engine::InputAction& Click() const;
        engine::InputAction& ScrollWheel() const;
        engine::InputAction& MiddleClick() const;
        engine::InputAction& RightClick() const;
        engine::InputAction& TrackedDevicePosition() const;
        engine::InputAction& TrackedDeviceOrientation() const;
    };

    class EditorActions : public MapActions {
    public:
        explicit EditorActions(VexoControls& owner) : MapActions(owner, 2) {}
        engine::InputAction& MouseMove() const;
        engine::InputAction& LeftClick() const;
    };

    PlayerActions Player() { return PlayerActions(*this); }
    UIActions UI() { return UIActions(*this); }
    EditorActions Editor() { return EditorActions(*this); }

    // The control schemes; an empty scheme when the definition lacks one.
    const engine::InputActions::ControlScheme& KeyboardMouseScheme() const { return Scheme(0); }
    const engine::InputActions::ControlScheme& GamepadScheme() const { return Scheme(1); }
    const engine::InputActions::ControlScheme& TouchScheme() const { return Scheme(2); }
    const engine::InputActions::ControlScheme& JoystickScheme() const { return Scheme(3); }
    const engine::InputActions::ControlScheme& XRScheme() const { return Scheme(4); }
    const engine::InputActions::ControlScheme& KeyboardScheme() const { return Scheme(5); }

private:
    static constexpr int kMaps = 3;
    static constexpr int kActions = 15;
    static constexpr int kSchemes = 6;

    // Takes the definition when it is complete; otherwise logs why and stays inert.
    bool Build(std::string_view json);
    engine::InputActionMap& MapAt(int map);
    engine::InputAction& ActionAt(int slot);
    const engine::InputActions::ControlScheme& Scheme(int which) const;

    engine::InputActions asset_;
    bool valid_ = false;
    std::array<int, kMaps> maps_{};                // index in asset_.maps()
    std::array<int, kActions> actions_{};          // index in its map's actions()
    mutable std::array<int, kSchemes> schemes_{};  // looked up on first use; -1 until then
    engine::InputActionMap unboundMap_;
    engine::InputAction unbound_;
};

}  // namespace game
