#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/input/InputActions.h"

namespace engine {

// The game's input actions: the maps Player, UI and Editor, built from the definition held in
// the program (asset "VexoControls"). A definition missing a map or action logs an error and
// leaves the object invalid: every action then reads zero and is never pressed.
class VexoControls {
public:
    static constexpr std::string_view kAssetName = "VexoControls";
    // The built-in definition, as JSON text.
    static std::string_view definition();

    VexoControls();
    explicit VexoControls(std::string_view json);

    bool isValid() const { return valid_; }
    const InputActions& asset() const { return asset_; }

    void Enable();
    void Disable();
    // Drops the definition; the object stays usable but inert.
    void Dispose();
    // Every action of every map; valid while this object lives and is not disposed.
    std::vector<InputAction*> actions();

    // One map of this object; copies refer to the same VexoControls.
    class MapActions {
    public:
        InputActionMap& Get() const;
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }

    protected:
        MapActions(VexoControls& owner, int map) : owner_(&owner), map_(map) {}
        InputAction& Action(int slot) const;

    private:
        VexoControls* owner_;
        int map_;
    };

    class PlayerActions : public MapActions {
    public:
        explicit PlayerActions(VexoControls& owner) : MapActions(owner, 0) {}
        InputAction& Move() const;
        InputAction& Look() const;
        InputAction& Fire() const;
    };

    class UIActions : public MapActions {
    public:
        explicit UIActions(VexoControls& owner) : MapActions(owner, 1) {}
        InputAction& Navigate() const;
        InputAction& Submit() const;
        InputAction& Cancel() const;
        InputAction& Point() const;
        InputAction& Click() const;
        InputAction& ScrollWheel() const;
        InputAction& MiddleClick() const;
        InputAction& RightClick() const;
        InputAction& TrackedDevicePosition() const;
        InputAction& TrackedDeviceOrientation() const;
    };

    class EditorActions : public MapActions {
    public:
        explicit EditorActions(VexoControls& owner) : MapActions(owner, 2) {}
        InputAction& MouseMove() const;
        InputAction& LeftClick() const;
    };

    PlayerActions Player() { return PlayerActions(*this); }
    UIActions UI() { return UIActions(*this); }
    EditorActions Editor() { return EditorActions(*this); }

    // The control schemes; an empty scheme when the definition lacks one.
    const InputActions::ControlScheme& KeyboardMouseScheme() const { return Scheme(0); }
    const InputActions::ControlScheme& GamepadScheme() const { return Scheme(1); }
    const InputActions::ControlScheme& TouchScheme() const { return Scheme(2); }
    const InputActions::ControlScheme& JoystickScheme() const { return Scheme(3); }
    const InputActions::ControlScheme& XRScheme() const { return Scheme(4); }
    const InputActions::ControlScheme& KeyboardScheme() const { return Scheme(5); }

private:
    static constexpr int kMaps = 3;
    static constexpr int kActions = 15;
    static constexpr int kSchemes = 6;

    InputActionMap& MapAt(int map);
    InputAction& ActionAt(int slot);
    const InputActions::ControlScheme& Scheme(int which) const;

    InputActions asset_;
    bool valid_ = false;
    std::array<int, kMaps> maps_{};                // index in asset_.maps()
    std::array<int, kActions> actions_{};          // index in its map's actions()
    mutable std::array<int, kSchemes> schemes_{};  // looked up on first use; -1 until then
    InputActionMap unboundMap_;
    InputAction unbound_;
};

}  // namespace engine
