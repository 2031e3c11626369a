/*
 * Feeds raw SDL events into Input and checks what a game reads back: touches, mouse, keys, text
 * and scroll. Events pass through Frame, which pushes a batch and then steps the runtime once, so
 * a list of batches is a list of frames. Touch phases and mouse buttons are covered by tables of
 * such lists, each with the result expected per frame; the remaining tests write out their own
 * frames. Input and Runtime are global, so the fixture resets them around each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "tests/engine/input/SdlEvents.h"

namespace engine {
namespace {

using namespace sdl_events;
using Frames = std::vector<std::vector<SDL_Event>>;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Input::Reset();
        // The expected pixel positions in the coordinate tests are worked out from this size.
        Screen::SetResolution(1080, 2340);
    }
    void TearDown() override {
        // Tests here change these two settings, so they are put back by hand: a later test would
        // otherwise lose its mouse touches or read scaled positions.
        Input::SetMouseAsTouch(true);
        Input::SetWindowSize(0, 0);
        Input::Reset();
    }

    // The whole batch is pushed before the single step, so its events share a frame. Called
    // without arguments it lets an empty frame pass, which is how held and just-ended states are
    // observed.
    static void Frame(const std::vector<SDL_Event>& events = {}) {
        for (const SDL_Event& e : events) Input::Push(e);
        Runtime::Step(1.0 / 60.0);
    }
};

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// "0 Began, 1 Stationary": this frame's touches in order.
std::string Describe(const std::vector<Touch>& touches) {
    std::string out;
    for (const Touch& t : touches) {
        // No touches give an empty string, which the tables use for a frame without fingers.
        if (!out.empty()) out += ", ";
        out += std::to_string(t.fingerId) + " " + PhaseName(t.phase);
    }
    return out;
}

// ---- touch phases from raw event sequences --------------------------------------------------

struct PhaseCase {
    const char* name;
    Frames frames;
    std::vector<std::string> expected;  // one line per frame
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PhaseCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the fixture's reset and Frame helper with GetParam().
class TouchPhaseTest : public InputTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TouchPhaseTest, FramesReportExpectedTouches) {
    const PhaseCase& c = GetParam();
    // Guards the indexing below: a row with too few expected lines would read past the end.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    for (size_t i = 0; i < c.frames.size(); ++i) {
        Frame(c.frames[i]);
        EXPECT_EQ(Describe(Input::touches()), c.expected[i]) << "frame " << i;
        EXPECT_EQ(Input::touchCount(), static_cast<int>(Input::touches().size()));
    }
}

// The numbers passed to FingerDown are the device's; those in the results are Input's own, the
// lowest one free. In StableIdsAndReuse finger 10 gets 0 and 20 gets 1; after 10 lifts, 30 takes 0
// but is listed after 1, as touches keep their landing order. In UpAndDownAgainInOneFrame the new
// touch gets 1, because 0 is still taken by the touch that is ending. A tap inside one frame is
// spread over two, Began and then Ended, so that neither phase is lost.
const PhaseCase kPhaseCases[] = {
    {"Down", {{FingerDown(1)}, {}}, {"0 Began", "0 Stationary"}},
    {"DownThenMove", {{FingerDown(1)}, {FingerMove(1)}}, {"0 Began", "0 Moved"}},
    {"StationaryThenUp",
     {{FingerDown(1)}, {}, {FingerUp(1)}, {}},
     {"0 Began", "0 Stationary", "0 Ended", ""}},
    {"MoveToSamePlaceIsStationary",
     {{FingerDown(1, 0.3f, 0.3f)}, {FingerMove(1, 0.3f, 0.3f)}},
     {"0 Began", "0 Stationary"}},
    {"DownAndMoveInOneFrame", {{FingerDown(1), FingerMove(1)}, {}}, {"0 Began", "0 Stationary"}},
    {"FocusLostCancels",
     {{FingerDown(1), FingerDown(2)}, {FocusLost()}, {FingerUp(1)}},
     {"0 Began, 1 Began", "0 Canceled, 1 Canceled", ""}},
    {"BackgroundCancels", {{FingerDown(1)}, {Background()}, {}}, {"0 Began", "0 Canceled", ""}},
    {"UpWithoutDownIgnored", {{FingerUp(3)}, {FingerMove(3)}}, {"", ""}},
    {"SecondDownIsMove",
     {{FingerDown(1)}, {FingerDown(1, 0.6f, 0.5f)}, {}},
     {"0 Began", "0 Moved", "0 Stationary"}},
    {"StableIdsAndReuse",
     {{FingerDown(10)}, {FingerDown(20)}, {FingerUp(10)}, {}, {FingerDown(30)}, {FingerUp(20)}},
     {"0 Began", "0 Stationary, 1 Began", "0 Ended, 1 Stationary", "1 Stationary",
      "1 Stationary, 0 Began", "1 Ended, 0 Stationary"}},
    {"TapInsideOneFrame", {{FingerDown(1), FingerUp(1)}, {}, {}}, {"0 Began", "0 Ended", ""}},
    {"TapThenFocusLostInOneFrame", {{FingerDown(1), FocusLost()}, {}}, {"0 Began", "0 Canceled"}},
    {"UpAndDownAgainInOneFrame",
     {{FingerDown(1)}, {FingerUp(1), FingerDown(1)}, {}},
     {"0 Began", "0 Ended, 1 Began", "1 Stationary"}},
    {"MouseFromTouchNotCounted",
     {{FingerDown(1), TouchMouseButton(SDL_MOUSEBUTTONDOWN)},
      {MouseMotion(10, 10, SDL_TOUCH_MOUSEID)},
      {FingerUp(1), TouchMouseButton(SDL_MOUSEBUTTONUP)},
      {}},
     {"0 Began", "0 Stationary", "0 Ended", ""}},
    {"MouseIsAFinger",
     {{MouseDown(100, 200)}, {MouseMotion(150, 200)}, {MouseUp(150, 200)}, {}},
     {"0 Began", "0 Moved", "0 Ended", ""}},
    {"TouchFromMouseNotCounted",
     {{MouseDown(), MouseFinger(SDL_FINGERDOWN)}, {MouseUp(), MouseFinger(SDL_FINGERUP)}, {}},
     {"0 Began", "0 Ended", ""}},
    {"MouseMotionWithoutButtonIsNoTouch",
     {{MouseMotion(10, 10)}, {MouseDown(10, 10, SDL_BUTTON_RIGHT)}},
     {"", ""}},
};

// Names each test after its row. GoogleTest needs these names unique and made of letters and
// digits, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(Sequences, TouchPhaseTest, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TouchesFromTheMouseAreTakenWhenTheMouseIsNoFinger) {
    Input::SetMouseAsTouch(false);
    // One click arrives twice, as a mouse button and as the finger SDL makes from it. With the
    // mouse not acting as a finger, the SDL finger is the one counted, at y = (1 - 0.25) * 2340 =
    // 1755.
    Frame({MouseDown(), MouseFinger(SDL_FINGERDOWN, 0.5f, 0.25f)});
    ASSERT_EQ(Describe(Input::touches()), "0 Began");
    EXPECT_NEAR(Input::GetTouch(0).position.y, 1755.0f, 1e-3f);
    EXPECT_TRUE(Input::GetMouseButton(0));  // the button itself is still the mouse's
}

TEST_F(InputTest, PrimaryTouchIsTheFirstFingerUntilAllLift) {
    Frame({FingerDown(1)});
    Frame({FingerDown(2)});
    ASSERT_TRUE(Input::primaryTouch());
    EXPECT_EQ(Input::primaryTouch()->fingerId, 0);
    Frame({FingerUp(1)});
    ASSERT_TRUE(Input::primaryTouch());
    // The lifted finger stays primary for the frame that reports its end.
    EXPECT_EQ(Input::primaryTouch()->phase, TouchPhase::Ended);
    Frame();
    EXPECT_FALSE(Input::primaryTouch()) << "a finger that landed second never becomes primary";
    // The lift and the empty frame after it clear the last touch; only then can a new finger
    // become primary.
    Frame({FingerUp(2)});
    Frame();
    Frame({FingerDown(3)});
    ASSERT_TRUE(Input::primaryTouch());
    EXPECT_EQ(Input::primaryTouch()->phase, TouchPhase::Began);
}

TEST_F(InputTest, OutOfRangeTouchReadsAsLifted) {
    // No finger is down, so any index is out of range. The placeholder has id -1, which no real
    // touch uses, as their ids start at 0.
    const Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
}

// ---- coordinates ----------------------------------------------------------------------------

TEST_F(InputTest, FingerPositionsFlipToLowerLeftOrigin) {
    // SDL gives fractions of the window measured from the top left: x = 0.25 * 1080 = 270 and y =
    // (1 - 0.1) * 2340 = 2106.
    Frame({FingerDown(1, 0.25f, 0.1f)});
    EXPECT_NEAR(Input::GetTouch(0).position.x, 270.0f, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 2106.0f, 1e-3f);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());

    Frame({FingerMove(1, 0.25f, 0.2f)});
    // y = 0.8 * 2340 = 1872, and the delta is 1872 - 2106 = -234.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 1872.0f, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.y, -234.0f, 1e-3f) << "moving down the glass";
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 0.0f, 1e-3f);
}

TEST_F(InputTest, BeganTakesTheLastPositionOfItsFrame) {
    // The move in the same frame updates the position but not the phase, and the delta is zero
    // because the touch has no earlier frame to be measured from.
    Frame({FingerDown(1, 0.1f, 0.9f), FingerMove(1, 0.5f, 0.5f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 540.0f, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 1170.0f, 1e-3f);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
}

TEST_F(InputTest, MousePositionFlipsAndScalesToTheDrawable) {
    Frame({MouseMotion(100, 200)});
    // With no window size set, mouse units are pixels and only y flips: 2340 - 200 = 2140.
    EXPECT_EQ(Input::mousePosition(), Vector2(100.0f, 2140.0f));
    EXPECT_TRUE(Input::mousePresent());
    Frame({MouseDown(100, 240)});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100.0f, 2100.0f));
    // Measured from the previous frame: 2100 - 2140 = -40.
    EXPECT_EQ(Input::mousePositionDelta(), Vector2(0.0f, -40.0f));

    Input::SetWindowSize(540, 1170);  // a high-DPI window: mouse units are half pixels
    Frame({MouseMotion(100, 200)});
    // The scale is 1080 / 540 = 2, applied before the flip: x = 200 and y = 2340 - 400 = 1940.
    EXPECT_EQ(Input::mousePosition(), Vector2(200.0f, 1940.0f));
}

TEST_F(InputTest, SynthesisedMouseLeavesTheMouseAlone) {
    // SDL marks mouse events it makes from a touch with SDL_TOUCH_MOUSEID. Taking them would count
    // one finger twice and report a mouse that is not there.
    Frame({TouchMouseButton(SDL_MOUSEBUTTONDOWN), MouseMotion(5, 5, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::mousePresent());
    EXPECT_EQ(Input::touchCount(), 0);
}

// ---- mouse buttons and keys -----------------------------------------------------------------

// D: down this frame (and held), H: held, U: up this frame, -: nothing.
std::string ButtonFlags(bool held, bool down, bool up) {
    // "d?" and "u?" stand for states that contradict themselves, down but not held or up yet still
    // held. They match no expected string, so such a frame fails the case. Down is tested first,
    // so a frame with both edges shows as a press.
    if (down) return held ? "D" : "d?";
    if (up) return held ? "u?" : "U";
    return held ? "H" : "-";
}

struct ButtonCase {
    const char* name;
    int button;
    Frames frames;
    std::string expected;  // one flag per frame
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class MouseButtonTest : public InputTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MouseButtonTest, DownAndUpFrames) {
    const ButtonCase& c = GetParam();
    // One character of expected stands for one frame.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    std::string seen;
    for (const auto& events : c.frames) {
        Frame(events);
        seen += ButtonFlags(Input::GetMouseButton(c.button), Input::GetMouseButtonDown(c.button),
                            Input::GetMouseButtonUp(c.button));
    }
    EXPECT_EQ(seen, c.expected);
}

// Buttons are numbered 0 left, 1 right, 2 middle, unlike SDL, where middle comes before right. A
// frame shows at most one edge of a button, and the next waits: a click inside one frame reads
// "DU-", and a release and press in one frame read U and then D, giving "DUDH". Losing focus
// counts as the release, so the real one that follows adds nothing.
const ButtonCase kButtonCases[] = {
    {"LeftPressHoldRelease", 0, {{MouseDown()}, {}, {MouseUp()}, {}}, "DHU-"},
    {"Right", 1, {{MouseDown(1, 1, SDL_BUTTON_RIGHT)}, {MouseUp(1, 1, SDL_BUTTON_RIGHT)}}, "DU"},
    {"Middle", 2, {{MouseDown(1, 1, SDL_BUTTON_MIDDLE)}, {MouseUp(1, 1, SDL_BUTTON_MIDDLE)}}, "DU"},
    {"ClickInsideOneFrame", 0, {{MouseDown(), MouseUp()}, {}, {}}, "DU-"},
    {"ReleaseAndPressInOneFrame", 0, {{MouseDown()}, {MouseUp(), MouseDown()}, {}, {}}, "DUDH"},
    {"UpWithoutDown", 0, {{MouseUp()}, {}}, "--"},
    {"FocusLostReleases", 0, {{MouseDown()}, {FocusLost()}, {MouseUp()}}, "DU-"},
    {"FromTouchIgnored",
     0,
     {{TouchMouseButton(SDL_MOUSEBUTTONDOWN)}, {TouchMouseButton(SDL_MOUSEBUTTONUP)}},
     "--"},
    {"OtherButtonDoesNotCount", 0, {{MouseDown(1, 1, SDL_BUTTON_RIGHT)}}, "-"},
};

// Takes the test names from the rows, as for the touch cases.
INSTANTIATE_TEST_SUITE_P(Sequences, MouseButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, BackKeyIsPressedInItsFrameOnly) {
    Frame({KeyDown(SDLK_AC_BACK)});
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
    Frame({KeyDown(SDLK_AC_BACK, 1)});  // auto-repeat while held
    // A repeat is no new press, but the key still counts as held.
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::GetKey(KeyCode::Back));
    Frame({KeyUp(SDLK_AC_BACK)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Back));
    EXPECT_FALSE(Input::GetKey(KeyCode::Back));

    // Both events arrive together, yet the release is reported a frame later, so the press is seen
    // first.
    Frame({KeyDown(SDLK_ESCAPE), KeyUp(SDLK_ESCAPE)});
    EXPECT_TRUE(Input::backPressed()) << "a press and release in one frame is still a press";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, KeysMapToTheirCodes) {
    Frame({KeyDown(SDLK_RETURN), KeyDown(SDLK_w), KeyDown(SDLK_LEFT), KeyDown(SDLK_F5)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Left));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // No KeyUp was sent for W: the lost focus alone has to release it.
    Frame({FocusLost()});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W)) << "no key stays stuck after the window loses focus";
}

TEST_F(InputTest, TextInputLastsOneFrame) {
    // Texts of one frame are joined in the order they came; \xc3\xa9 is "é" in UTF-8 and passes
    // through byte for byte.
    Frame({Text("h\xc3\xa9"), Text("llo")});
    EXPECT_EQ(Input::inputString(), "h\xc3\xa9llo");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TextInputSwitchesWithoutVideo) {
    // The point of the test is that the switch works with no video system running, so it stops if
    // one was started.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    Input::StartTextInput();
    EXPECT_TRUE(Input::textInputActive());
    Input::StopTextInput();
    EXPECT_FALSE(Input::textInputActive());
}

TEST_F(InputTest, ScrollWheelLastsOneFrame) {
    SDL_Event wheel{};
    // The event is a union whose members all begin with the type, so setting it here also sets
    // wheel.type as the general event type.
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // Flipped means the values are reported with the opposite sign, so 1.5 must read as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Frame({wheel});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, -1.5f));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
}

TEST_F(InputTest, WorldResetDropsFingersAndPendingEvents) {
    Frame({FingerDown(1), MouseDown()});
    // Two touches, because the pressed mouse counts as a finger too.
    ASSERT_EQ(Input::touchCount(), 2);
    // Pushed but not stepped, so this event is still waiting when the reset comes.
    Input::Push(FingerDown(2));
    Runtime::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A step after the reset shows that the waiting finger was dropped and not merely delayed.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Frame({FingerDown(5)});
    EXPECT_EQ(Describe(Input::touches()), "0 Began") << "ids start again from zero";
}

}  // namespace
}  // namespace engine
