/*
 * Tests the input controls from their JSON definition up to the values a match reads. Simulated
 * SDL events are queued and a frame is stepped, after which actions are compared with expected
 * positions, press flags or a second controls object. The first part checks the shipped definition
 * and the behaviour of its actions; the later parts feed in damaged text, which must leave an
 * inert object, and damaged files, which must fall back to built-in controls. Input, the screen
 * size and the data directory are process-wide, so the fixture sets them up before a test and
 * clears input and directory after it.
 */
#include "game/match/VexoControls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Resources.h"
#include "tests/engine/input/SdlEvents.h"

namespace game {
namespace {

using namespace sdl_events;
using engine::Input;
using engine::InputAction;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using Type = InputAction::Type;

// NEONHOCKEY_BINARY_DIR is a macro that the build has to define as a string.
const std::string kShippedData = std::string(NEONHOCKEY_BINARY_DIR) + "/data";

// The shipped definition, read from the data folder the build copies next to the game.
class VexoControlsTest : public ::testing::Test {
protected:
    // The fixed 1080 by 2340 screen is what the expected coordinates below are worked out from.
    void SetUp() override {
        engine::Runtime::Reset();
        Input::Reset();
        engine::Screen::SetResolution(1080, 2340);
        controls_.Enable();
    }
    // Shipped changed the process-wide data directory, so it is set back to empty for whatever
    // test runs next.
    void TearDown() override {
        Input::Reset();
        engine::Resources::SetDataDirectory({});
    }

    // Events are queued before the step so that they belong to this frame. An empty list still
    // advances a frame, which is what makes pressed and released flags expire.
    static void Frame(const std::vector<SDL_Event>& events = {}) {
        for (const SDL_Event& e : events) Input::Push(e);
        engine::Runtime::Step(1.0 / 60.0);
    }
    // The directory must be set first, because the default constructor reads the definition from
    // it.
    static VexoControls Shipped() {
        engine::Resources::SetDataDirectory(kShippedData);
        return VexoControls();
    }

    // This initialiser runs when the fixture is constructed, before any SetUp. The object
    // therefore holds the shipped definition even in tests that later point the data directory
    // elsewhere.
    VexoControls controls_ = Shipped();
};

// ---- the definition -------------------------------------------------------------------------

// A binding as "path", a composite as "Name=kind", a composite part as "part:path".
std::vector<std::string> Describe(const std::vector<InputAction::Binding>& bindings) {
    std::vector<std::string> out;
    for (const auto& b : bindings) {
        // In a composite header the path field holds the kind, such as 2DVector, so
        // "WASD=2DVector" is the header and "up:<Keyboard>/w" one of its parts.
        if (b.isComposite) {
            out.push_back(b.name + "=" + b.path);
        } else if (b.isPartOfComposite) {
            out.push_back(b.name + ":" + b.path);
        } else {
            out.push_back(b.path);
        }
    }
    return out;
}

// Only the composite's name differs between the maps: Player calls it WASD and UI calls it
// Keyboard. Each direction has two keys, in the order in which the definition lists them.
std::vector<std::string> Keys(const std::string& kb) {
    return {kb + "=2DVector",
            "up:<Keyboard>/w",
            "up:<Keyboard>/upArrow",
            "down:<Keyboard>/s",
            "down:<Keyboard>/downArrow",
            "left:<Keyboard>/a",
            "left:<Keyboard>/leftArrow",
            "right:<Keyboard>/d",
            "right:<Keyboard>/rightArrow"};
}

// Flattens the groups in order. The order matters, because the result is compared element by
// element with the bindings read from the definition.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One expected action. The bindings are written in the notation of Describe, so both sides can be
// compared as plain strings.
struct ActionCase {
    std::string map;
    std::string action;
    Type type;
    std::string controlType;
    bool initialStateCheck;
    std::vector<std::string> bindings;
};

// The rows follow the order in which the controls list their actions, map by map, because the test
// pairs them by index. Adding or moving an action in the definition means changing the same place
// here.
std::vector<ActionCase> ExpectedActions() {
    const std::vector<std::string> gamepadNavigate = {"Gamepad=2DVector",
                                                      "up:<Gamepad>/leftStick/up",
                                                      "up:<Gamepad>/rightStick/up",
                                                      "down:<Gamepad>/leftStick/down",
                                                      "down:<Gamepad>/rightStick/down",
                                                      "left:<Gamepad>/leftStick/left",
                                                      "left:<Gamepad>/rightStick/left",
                                                      "right:<Gamepad>/leftStick/right",
                                                      "right:<Gamepad>/rightStick/right"};
    const std::vector<std::string> joystickNavigate = {
        "Joystick=2DVector", "up:<Joystick>/stick/up", "down:<Joystick>/stick/down",
        "left:<Joystick>/stick/left", "right:<Joystick>/stick/right"};
    return {
        {"Player", "Move", Type::Value, "Vector2", true,
         Join({{"<Gamepad>/leftStick"},
               Keys("WASD"),
               {"<XRController>/{Primary2DAxis}", "<Joystick>/stick"}})},
        {"Player",
         "Look",
         Type::Value,
         "Vector2",
         true,
         {"<Gamepad>/rightStick", "<Pointer>/delta", "<Joystick>/{Hatswitch}"}},
        {"Player",
         "Fire",
         Type::Button,
         "Button",
         false,
         {"<Gamepad>/rightTrigger", "<Mouse>/leftButton", "<Touchscreen>/primaryTouch/tap",
          "<Joystick>/trigger", "<XRController>/{PrimaryAction}"}},
        {"UI", "Navigate", Type::PassThrough, "Vector2", false,
         Join({gamepadNavigate, joystickNavigate, Keys("Keyboard"), {"<Gamepad>/dpad"}})},
        {"UI", "Submit", Type::Button, "Button", false, {}},
        {"UI", "Cancel", Type::Button, "Button", false, {"*/{Cancel}"}},
        {"UI",
         "Point",
         Type::PassThrough,
         "Vector2",
         true,
         {"<Mouse>/position", "<Pen>/position", "<Touchscreen>/touch*/position"}},
        {"UI",
         "Click",
         Type::PassThrough,
         "Button",
         true,
         {"<Mouse>/leftButton", "<Pen>/tip", "<Touchscreen>/touch*/press",
          "<XRController>/trigger"}},
        {"UI", "ScrollWheel", Type::PassThrough, "Vector2", false, {"<Mouse>/scroll"}},
        {"UI", "MiddleClick", Type::PassThrough, "Button", false, {"<Mouse>/middleButton"}},
        {"UI", "RightClick", Type::PassThrough, "Button", false, {"<Mouse>/rightButton"}},
        {"UI",
         "TrackedDevicePosition",
         Type::PassThrough,
         "Vector3",
         false,
         {"<XRController>/devicePosition"}},
        {"UI",
         "TrackedDeviceOrientation",
         Type::PassThrough,
         "Quaternion",
         false,
         {"<XRController>/deviceRotation"}},
        {"Editor",
         "MouseMove",
         Type::Value,
         "Vector2",
         true,
         {"<Mouse>/position", "<Touchscreen>/touch0/position"}},
        {"Editor",
         "LeftClick",
         Type::Button,
         "Button",
         true,
         {"<Mouse>/leftButton", "<Touchscreen>/touch0/tap"}},
    };
}

TEST_F(VexoControlsTest, EveryMapAndActionIsDefined) {
    ASSERT_TRUE(controls_.isValid());
    EXPECT_EQ(controls_.asset().name(), "VexoControls");
    const std::vector<ActionCase> expected = ExpectedActions();
    const std::vector<InputAction*> actions = controls_.actions();
    // Fatal, because the loop indexes both lists together and a shorter one would be read past its
    // end.
    ASSERT_EQ(actions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ActionCase& e = expected[i];
        const InputAction& a = *actions[i];
        // Names the action in any failure inside the loop, since the checks themselves look the
        // same for every row.
        SCOPED_TRACE(e.map + "/" + e.action);
        EXPECT_EQ(a.mapName(), e.map);
        EXPECT_EQ(a.name(), e.action);
        EXPECT_EQ(a.type(), e.type);
        EXPECT_EQ(a.expectedControlType(), e.controlType);
        EXPECT_EQ(a.initialStateCheck(), e.initialStateCheck);
        EXPECT_EQ(Describe(a.bindings()), e.bindings);
        EXPECT_TRUE(a.enabled());
    }
}

TEST_F(VexoControlsTest, AccessorsReachTheirActions) {
    // Compares the map and action name behind each accessor, which catches an accessor wired to a
    // neighbouring action of the same type.
    const std::vector<std::pair<const InputAction*, std::string>> named = {
        {&controls_.Player().Move(), "Player/Move"},
        {&controls_.Player().Fire(), "Player/Fire"},
        {&controls_.UI().Navigate(), "UI/Navigate"},
        {&controls_.UI().Click(), "UI/Click"},
        {&controls_.UI().Point(), "UI/Point"},
        {&controls_.UI().TrackedDeviceOrientation(), "UI/TrackedDeviceOrientation"},
        {&controls_.Editor().MouseMove(), "Editor/MouseMove"},
        {&controls_.Editor().LeftClick(), "Editor/LeftClick"},
    };
    for (const auto& [action, name] : named) {
        EXPECT_EQ(action->mapName() + "/" + action->name(), name);
    }
    EXPECT_EQ(controls_.UI().Get().name(), "UI");
    EXPECT_EQ(controls_.Editor().Get().actions().size(), 2u);
}

TEST_F(VexoControlsTest, BindingGroupsAndControlSchemes) {
    const auto& moveBindings = controls_.Editor().MouseMove().bindings();
    EXPECT_EQ(moveBindings[0].groups, "Keyboard&Mouse");
    EXPECT_EQ(moveBindings[1].groups, "Touch");
    // A semicolon separates groups, while the ampersand is part of a single group's name, so this
    // binding belongs to two groups.
    EXPECT_EQ(controls_.Player().Look().bindings()[1].groups, "Keyboard&Mouse;Touch");

    EXPECT_EQ(controls_.KeyboardMouseScheme().name, "Keyboard&Mouse");
    EXPECT_EQ(controls_.KeyboardMouseScheme().devices,
              (std::vector<std::string>{"<Keyboard>", "<Mouse>"}));
    EXPECT_EQ(controls_.GamepadScheme().devices, std::vector<std::string>{"<Gamepad>"});
    EXPECT_EQ(controls_.TouchScheme().devices, std::vector<std::string>{"<Touchscreen>"});
    EXPECT_EQ(controls_.JoystickScheme().devices, std::vector<std::string>{"<Joystick>"});
    EXPECT_EQ(controls_.XRScheme().devices, std::vector<std::string>{"<XRController>"});
    EXPECT_EQ(controls_.KeyboardScheme().devices, std::vector<std::string>{"<Keyboard>"});
    EXPECT_EQ(controls_.asset().controlSchemes().size(), 6u);
}

// ---- reading the actions --------------------------------------------------------------------

TEST_F(VexoControlsTest, MouseMoveFollowsTheMouseAndATouchOutranksIt) {
    // One reference is kept through all the frames, so the action has to report current input at
    // every read.
    const InputAction& move = controls_.Editor().MouseMove();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2::zero()) << "no pointer yet";
    Frame({MouseMotion(300, 400)});
    // SDL counts y down from the top and the game up from the bottom: 2340 minus 400 is 1940.
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(300.0f, 1940.0f));
    EXPECT_EQ(controls_.UI().Point().ReadValue<Vector2>(), Vector2(300.0f, 1940.0f));

    Frame({FingerDown(1, 0.5f, 0.5f)});
    // Finger positions are fractions of the screen: 0.5 of 1080 is 540, and half the height is
    // 1170.
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(540.0f, 1170.0f));
    Frame({FingerMove(1, 0.5f, 0.25f)});
    // The flip applies to fractions too: 1 minus 0.25, times 2340, is 1755.
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(540.0f, 1755.0f));
    EXPECT_EQ(controls_.UI().Point().ReadValue<Vector2>(), Vector2(540.0f, 1755.0f));
    Frame({FingerUp(1, 0.5f, 0.25f)});
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(540.0f, 1755.0f)) << "the lifting frame";
    Frame();
    // With the finger gone the value falls back to the mouse, which has stayed at its earlier
    // position.
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(300.0f, 1940.0f));
}

TEST_F(VexoControlsTest, MouseMoveReadsTouchesWithoutAnyMouse) {
    // This is the bottom left corner, which maps to zero and looks the same as no touch. The move
    // to the opposite corner, read as the full 1080 by 2340, shows that the finger is followed.
    Frame({FingerDown(1, 0.0f, 1.0f)});
    EXPECT_EQ(controls_.Editor().MouseMove().ReadValue<Vector2>(), Vector2::zero());
    Frame({FingerMove(1, 1.0f, 0.0f)});
    EXPECT_EQ(controls_.Editor().MouseMove().ReadValue<Vector2>(), Vector2(1080.0f, 2340.0f));
}

// P: pressed this frame, H: held, R: released this frame, -: up.
std::string PressFlags(const InputAction& a) {
    // Contradictory combinations get their own marks: "p?" for a press that is not held or is
    // released in the same frame, "r?" for a release that is still held. They make a sequence
    // comparison fail visibly instead of passing as a P or R.
    const bool p = a.WasPressedThisFrame(), r = a.WasReleasedThisFrame(), held = a.IsPressed();
    if (p) return held && !r ? "P" : "p?";
    if (r) return held ? "r?" : "R";
    return held ? "H" : "-";
}

// Holds the matching down and up events of one device, so that the same frame sequence can be
// played with a mouse or a finger.
struct Pointer {
    const char* name;
    SDL_Event down, up;
};

// The action is chosen by a function of the controls, because the parameters exist before the
// fixture has built its own controls object.
struct PressCase {
    const char* name;
    std::function<InputAction&(VexoControls&)> action;
};

// GoogleTest finds this overload by argument lookup and prints the short name instead of the raw
// bytes of the parameter.
void PrintTo(const Pointer& p, std::ostream* out) {
    *out << p.name;
}
void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

// The tuple pairs every action with every pointer, three by two, so the one sequence runs as six
// tests.
class VexoPressTest : public VexoControlsTest,
                      public ::testing::WithParamInterface<std::tuple<PressCase, Pointer>> {};

TEST_P(VexoPressTest, PressedAndReleasedFrames) {
    const auto& [which, pointer] = GetParam();
    const InputAction& action = which.action(controls_);
    std::string seen;
    // Nine frames give nine letters. The seventh holds both down and up, a tap shorter than a
    // frame: it must read as pressed in that frame and released in the next, so that neither edge
    // is lost.
    const std::vector<std::vector<SDL_Event>> frames = {
        {}, {pointer.down}, {}, {}, {pointer.up}, {}, {pointer.down, pointer.up}, {}, {}};
    for (const auto& events : frames) {
        Frame(events);
        seen += PressFlags(action);
        // The numeric value must agree with the held state in every frame, including the one with
        // the quick tap.
        EXPECT_EQ(action.ReadValue<float>(), action.IsPressed() ? 1.0f : 0.0f);
    }
    EXPECT_EQ(seen, "-PHHR-PR-");
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, VexoPressTest,
    ::testing::Combine(
        ::testing::Values(
            PressCase{"EditorLeftClick",
                      [](VexoControls& c) -> InputAction& { return c.Editor().LeftClick(); }},
            PressCase{"UIClick", [](VexoControls& c) -> InputAction& { return c.UI().Click(); }},
            PressCase{"PlayerFire",
                      [](VexoControls& c) -> InputAction& { return c.Player().Fire(); }}),
        ::testing::Values(Pointer{"Mouse", MouseDown(), MouseUp()},
                          Pointer{"Touch", FingerDown(4), FingerUp(4)})),
    [](const auto& info) {
        // Joins both names, giving for example EditorLeftClickMouse. Test names may hold only
        // letters, digits and underscores, and each must be unique.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST_F(VexoControlsTest, LeftClickThroughTheRealTouchscreenOnADesktop) {
    // A desktop with a touchscreen: SDL sends the finger and a synthesised mouse press.
    const InputAction& click = controls_.Editor().LeftClick();
    // Both events describe the same touch, so together they must give a single press.
    Frame({FingerDown(1), TouchMouseButton(SDL_MOUSEBUTTONDOWN)});
    EXPECT_TRUE(click.WasPressedThisFrame());
    Frame({FingerUp(1), TouchMouseButton(SDL_MOUSEBUTTONUP)});
    EXPECT_TRUE(click.WasReleasedThisFrame());
    Frame();
    // A synthesised button left stuck after the finger lifted would show here as H.
    EXPECT_EQ(PressFlags(click), "-");
}

TEST_F(VexoControlsTest, OnlyTheFirstFingerClicksTheEditor) {
    const InputAction& click = controls_.Editor().LeftClick();
    Frame({FingerDown(1)});
    // The first finger is still down, so the editor action, bound to touch0, must not see a new
    // press.
    Frame({FingerDown(2)});
    EXPECT_EQ(PressFlags(click), "H") << "a second finger is no new click";
    Frame({FingerUp(1)});
    EXPECT_EQ(PressFlags(click), "R");
    // Finger 2 has not been lifted, and the UI binding covers touch*, so this action stays held
    // while the editor's is released.
    EXPECT_EQ(PressFlags(controls_.UI().Click()), "H") << "the interface takes any finger";
}

TEST_F(VexoControlsTest, KeyboardCompositesAndCancel) {
    const InputAction& move = controls_.Player().Move();
    Frame({KeyDown(SDLK_w), KeyDown(SDLK_d)});
    // Up and right together are scaled to length 1, so each axis is 1 divided by the square root
    // of 2, not 1.
    EXPECT_NEAR(move.ReadValue<Vector2>().x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(move.ReadValue<Vector2>().y, 0.70710678f, 1e-5f);
    EXPECT_TRUE(move.IsPressed());
    // Releases and the new press share one frame, and the result must reflect only the left arrow
    // that is still down.
    Frame({KeyUp(SDLK_w), KeyUp(SDLK_d), KeyDown(SDLK_LEFT)});
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(-1.0f, 0.0f));
    EXPECT_EQ(controls_.UI().Navigate().ReadValue<Vector2>(), Vector2(-1.0f, 0.0f));
    // The left arrow was never released, so left and right add up to zero.
    Frame({KeyDown(SDLK_RIGHT)});
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2::zero()) << "opposite keys cancel out";

    Frame({KeyDown(SDLK_AC_BACK)});
    EXPECT_TRUE(controls_.UI().Cancel().WasPressedThisFrame());
    // Two different keys feed the one Cancel action. As one takes over from the other within a
    // frame, the action must not report a release or a second press.
    Frame({KeyUp(SDLK_AC_BACK), KeyDown(SDLK_ESCAPE)});
    EXPECT_EQ(PressFlags(controls_.UI().Cancel()), "H") << "Back up, Escape down: still held";
    EXPECT_FALSE(controls_.UI().Submit().IsPressed()) << "Submit has no binding";
}

TEST_F(VexoControlsTest, DisabledActionsReadNothing) {
    // The actions are switched off before the button goes down, so the press happens entirely
    // unseen by them.
    controls_.Disable();
    Frame({MouseDown(100, 200)});
    const InputAction& click = controls_.Editor().LeftClick();
    EXPECT_FALSE(click.IsPressed());
    EXPECT_FALSE(click.WasPressedThisFrame());
    EXPECT_EQ(click.ReadValue<float>(), 0.0f);
    EXPECT_EQ(controls_.Editor().MouseMove().ReadValue<Vector2>(), Vector2::zero());
    EXPECT_FALSE(controls_.Editor().enabled());

    controls_.Editor().Enable();  // mid-press: held, but no press of this frame
    Frame();
    EXPECT_EQ(PressFlags(click), "H");
    // The position is current as soon as the map is enabled, without a new mouse event: 2340 minus
    // 200 is 2140.
    EXPECT_EQ(controls_.Editor().MouseMove().ReadValue<Vector2>(), Vector2(100.0f, 2140.0f));
    EXPECT_FALSE(controls_.UI().Click().IsPressed()) << "the other maps stay disabled";

    // Switches off a single action while its button is held, so the mouse-up that follows must not
    // be reported as a release.
    controls_.Editor().LeftClick().Disable();
    Frame({MouseUp(100, 200)});
    EXPECT_FALSE(click.WasReleasedThisFrame());
}

TEST_F(VexoControlsTest, CopiesAreIndependent) {
    // Copied while enabled, so the copy must carry the enabled state over and keep it when the
    // original is switched off.
    VexoControls copy = controls_;
    controls_.Disable();
    Frame({MouseDown()});
    EXPECT_TRUE(copy.Editor().LeftClick().IsPressed());
    EXPECT_FALSE(controls_.Editor().LeftClick().IsPressed());
}

TEST_F(VexoControlsTest, DisposeLeavesAnInertObject) {
    // After this the accessors must still return something usable: enabling, reading a click and
    // asking for a scheme have to give empty results.
    controls_.Dispose();
    EXPECT_FALSE(controls_.isValid());
    EXPECT_TRUE(controls_.actions().empty());
    controls_.Enable();
    Frame({MouseDown()});
    EXPECT_FALSE(controls_.Editor().LeftClick().IsPressed());
    EXPECT_EQ(controls_.TouchScheme().name, "");
}

// ---- a faulty definition --------------------------------------------------------------------

nlohmann::json Definition() {
    // Reads the shipped file directly, so the result does not depend on the current data
    // directory. With exceptions turned off, a parse failure gives a discarded value instead of a
    // throw.
    std::ifstream in(kShippedData + "/" + std::string(VexoControls::kDataFile));
    return nlohmann::json::parse(in, nullptr, false);
}

// The iterator points into the root passed in, so it lasts only as long as that object and its
// list stay unchanged. An unknown name gives the end iterator, which callers must not dereference.
nlohmann::json::iterator MapNamed(nlohmann::json& root, const std::string& name) {
    auto& maps = root["maps"];
    for (auto it = maps.begin(); it != maps.end(); ++it) {
        if ((*it)["name"] == name) return it;
    }
    return maps.end();
}

// Gives the shipped definition as text with one action removed, or with the whole map removed when
// the action name is empty.
std::string Without(const std::string& map, const std::string& action) {
    nlohmann::json root = Definition();
    auto m = MapNamed(root, map);
    if (action.empty()) {
        root["maps"].erase(m);
        return root.dump();
    }
    auto& actions = (*m)["actions"];
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if ((*it)["name"] == action) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            actions.erase(it);
            break;
        }
    }
    // Its bindings go too, as when an action is deleted in an editor.
    auto& bindings = (*m)["bindings"];
    // The bindings to keep are collected in a new list, which avoids erasing from the list while
    // walking through it. A binding left without its action would raise a different error from the
    // one under test.
    nlohmann::json kept = nlohmann::json::array();
    for (auto& b : bindings) {
        if (b["action"] != action) kept.push_back(b);
    }
    bindings = kept;
    return root.dump();
}

struct FaultCase {
    const char* name;
    // A function rather than a string, so that the shipped file is read when the test runs and not
    // while the static table of cases is being built.
    std::function<std::string()> text;
    std::vector<std::string> logged;  // fragments of error lines
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class VexoFaultTest : public VexoControlsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(VexoFaultTest, FailsLoudlyAndStaysInert) {
    const FaultCase& c = GetParam();
    // The capture must exist before the controls are built, because the errors are logged during
    // construction.
    LogCapture log;
    // This constructor takes the definition text itself, so no data file is involved.
    VexoControls broken(c.text());
    EXPECT_FALSE(broken.isValid());
    for (const std::string& fragment : c.logged) {
        EXPECT_TRUE(log.Contains(fragment)) << "missing log line with: " << fragment;
    }
    // Fatal, because the next line reads the first log entry.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front().level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("VexoControls"));

    broken.Enable();
    // Mouse and finger are both pressed, so every pointer binding of the two click actions that
    // could still be live has input to react to.
    Frame({MouseDown(), FingerDown(1)});
    EXPECT_FALSE(broken.Editor().LeftClick().IsPressed());
    EXPECT_FALSE(broken.UI().Click().WasPressedThisFrame());
    EXPECT_EQ(broken.Editor().MouseMove().ReadValue<Vector2>(), Vector2::zero());
    EXPECT_TRUE(broken.actions().empty());
    // This also proves that the press was delivered, so the empty readings above are not due to
    // missing input.
    EXPECT_TRUE(controls_.Editor().LeftClick().IsPressed()) << "a sound object is unaffected";
}

// Each case breaks one thing, from a missing action or map through unreadable text to a wrong type
// or binding, and lists fragments that the log must contain.
const FaultCase kFaultCases[] = {
    {"MissingAction",
     [] { return Without("Editor", "LeftClick"); },
     {"input action \"Editor/LeftClick\" is missing"}},
    {"MissingPlayerAction",
     [] { return Without("Player", "Look"); },
     {"\"Player/Look\" is missing"}},
    {"MissingMap", [] { return Without("UI", ""); }, {"input action map \"UI\" is missing"}},
    {"NotJson", [] { return std::string("{\"maps\": [ "); }, {"unusable", "not JSON"}},
    {"WrongShape", [] { return std::string("{\"maps\": {}}"); }, {"\"maps\" is not a list"}},
    {"UnknownType",
     [] {
         // Index 1 is the second action of the Editor map, LeftClick, which is why the expected
         // message names it.
         nlohmann::json root = Definition();
         (*MapNamed(root, "Editor"))["actions"][1]["type"] = "Trigger";
         return root.dump();
     },
     {"\"Editor/LeftClick\" has an unknown type \"Trigger\""}},
    {"BindingWithoutAction",
     [] {
         // The binding is pointed at an action that the map does not have, while the action it
         // belonged to stays defined.
         nlohmann::json root = Definition();
         (*MapNamed(root, "Editor"))["bindings"][0]["action"] = "Hover";
         return root.dump();
     },
     {"names no action \"Hover\" in map \"Editor\""}},
};

INSTANTIATE_TEST_SUITE_P(Definitions, VexoFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a damaged data file --------------------------------------------------------------------

struct FileCase {
    const char* name;
    // The optional keeps two cases apart: no value means that no file is written, while an empty
    // string writes a file of zero length.
    std::function<std::optional<std::string>()> contents;  // empty: no file at all
    std::vector<std::string> logged;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class VexoFileTest : public VexoControlsTest, public ::testing::WithParamInterface<FileCase> {
protected:
    void SetUp() override {
        // The controls from the base fixture have already loaded the shipped file, so they serve
        // as the reference once this test changes the directory.
        VexoControlsTest::SetUp();
        // mkdtemp writes the chosen name into this buffer, so it has to be a writable array and
        // not a string literal. The path is then copied into the fixture.
        char pattern[] = "/tmp/vexo-controls-XXXXXX";
        const char* made = mkdtemp(pattern);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so it never runs with an
        // empty path.
        ASSERT_NE(made, nullptr);
        dir_ = made;
    }
    void TearDown() override {
        // The data directory is reset first, so it no longer points at the folder when that folder
        // is deleted.
        VexoControlsTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_P(VexoFileTest, TheBuiltInControlsStandInAndTheMatchStillPlays) {
    const FileCase& c = GetParam();
    if (const std::optional<std::string> text = c.contents()) {
        // The folder that is to hold the data file is created first, since opening an output
        // stream does not create directories.
        std::filesystem::create_directories(
            (dir_ / std::string(VexoControls::kDataFile)).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the controls read it.
        std::ofstream(dir_ / std::string(VexoControls::kDataFile)) << *text;
    }
    engine::Resources::SetDataDirectory(dir_.string());
    // Order matters here: the directory is set, then the capture starts, and only then does the
    // constructor read the file and log.
    LogCapture log;
    VexoControls stand = VexoControls();
    for (const std::string& fragment : c.logged) {
        EXPECT_TRUE(log.Contains(fragment)) << "missing log line with: " << fragment;
    }
    // Exactly one such line, so the fallback is announced and not repeated for each problem found.
    EXPECT_EQ(log.Count("the built-in mouse and touch controls stand in"), 1);
    ASSERT_TRUE(stand.isValid());
    EXPECT_EQ(stand.actions().size(), controls_.actions().size()) << "every accessor resolves";

    // What a match reads behaves as with the shipped file: the paddle's mouse and first finger,
    // the interface's click by any finger, the back key.
    stand.Enable();
    // Finger 1 lifts while finger 2 is still down, so one frame has the editor click released and
    // the UI click held. The fallback has to reproduce that difference as well.
    const std::vector<std::vector<SDL_Event>> frames = {
        {MouseMotion(300, 400)}, {MouseDown(300, 400)},
        {MouseUp(300, 400)},     {FingerDown(1, 0.25f, 0.5f)},
        {FingerDown(2)},         {FingerUp(1, 0.25f, 0.5f)},
        {FingerUp(2)},           {KeyDown(SDLK_AC_BACK)},
        {KeyUp(SDLK_AC_BACK)}};
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame(frames[i]);
        SCOPED_TRACE("frame " + std::to_string(i));
        // Both objects read the same frame, so the expected values come from the shipped
        // definition and need no numbers here.
        EXPECT_EQ(stand.Editor().MouseMove().ReadValue<Vector2>(),
                  controls_.Editor().MouseMove().ReadValue<Vector2>());
        EXPECT_EQ(PressFlags(stand.Editor().LeftClick()),
                  PressFlags(controls_.Editor().LeftClick()));
        EXPECT_EQ(PressFlags(stand.UI().Click()), PressFlags(controls_.UI().Click()));
        EXPECT_EQ(stand.UI().Point().ReadValue<Vector2>(),
                  controls_.UI().Point().ReadValue<Vector2>());
        EXPECT_EQ(PressFlags(stand.UI().Cancel()), PressFlags(controls_.UI().Cancel()));
    }
}

// The cases fail at different stages: no file, an empty file, text cut off after 200 characters,
// and valid JSON that lacks a whole map. All of them must end in the same fallback.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, VexoFileTest,
    ::testing::Values(
        FileCase{"Missing", [] { return std::optional<std::string>(); }, {"no definition at"}},
        FileCase{"Empty", [] { return std::optional<std::string>(""); }, {"is unusable"}},
        FileCase{"Truncated",
                 [] { return std::optional<std::string>(Definition().dump().substr(0, 200)); },
                 {"not JSON", "is unusable"}},
        FileCase{"WithoutAMap",
                 [] { return std::optional<std::string>(Without("Editor", "")); },
                 {"input action map \"Editor\" is missing", "is unusable"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
