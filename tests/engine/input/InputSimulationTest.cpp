/*
 * Sends synthetic finger and mouse events into Input and checks that they read back at the same
 * point and phase. Each push is followed by a Runtime::Step before anything is read, because the
 * step is what turns pending events into the frame's state.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Synthetic fingers and clicks come back as the same screen points and phases.
TEST(InputSimulationTest, PushedFingersAndClicksReadBackWhereTheyWereSent) {
    Runtime::Reset();
    Input::Reset();
    Screen::SetResolution(1080, 2340);
    struct Step {
        TouchPhase sent;
        Vector2 at;
        TouchPhase read;
    };
    const Step steps[] = {{TouchPhase::Began, {100, 200}, TouchPhase::Began},
                          {TouchPhase::Moved, {540, 1170}, TouchPhase::Moved},
                          {TouchPhase::Ended, {540, 1170}, TouchPhase::Ended}};
    for (const Step& s : steps) {
        // The same finger number throughout, so the three steps are one touch and it stays at
        // index 0.
        Input::PushFinger(4, s.sent, s.at);
        Runtime::Step(1.0 / 60.0);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, s.read);
        EXPECT_NEAR(Input::GetTouch(0).position.x, s.at.x, 1.0f);
        EXPECT_NEAR(Input::GetTouch(0).position.y, s.at.y, 1.0f);
    }
    // An ended touch is still listed in the frame it ended; one more step removes it.
    Runtime::Step(1.0 / 60.0);
    EXPECT_EQ(Input::touchCount(), 0);

    Input::SetMouseAsTouch(false);
    Input::PushMouse(TouchPhase::Began, {300, 400});
    Runtime::Step(1.0 / 60.0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().y, 400.0f, 1.0f);
    Input::PushMouse(TouchPhase::Ended, {300, 400});
    Runtime::Step(1.0 / 60.0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Back to the setting other tests expect, as there is no fixture to restore it.
    Input::SetMouseAsTouch(true);
    Runtime::Reset();
}

}  // namespace
}  // namespace engine
