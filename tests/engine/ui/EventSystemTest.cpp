/*
 * Checks which object receives a press and when that press counts as a click. The tests place
 * buttons on one or two canvases, push mouse or finger events, run frames and then read a counter
 * that the buttons call by operation name. Drawing order, masks, raycast flags, scale and dragging
 * each change who is hit or whether the click goes through. Clicks made from code, without a
 * pointer, are checked as well. Frames have to run before the first tap, so that the objects just
 * made are in place.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine::uitest {
namespace {

// One counter serves the buttons made here, so hits tells how many clicks went through but not on
// which button. Tests that must tell buttons apart subscribe their own handlers.
class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        counter = GameObject::Create("Manager")->AddComponent<Counter>();
    }

    // A button wired to the manager's "Hit", counting its clicks.
    Button* MakeButton(const std::string& name, Vector2 center, Vector2 size,
                       GameObject* parent = nullptr) {
        RectTransform* rt = MakeRect(name, center, size, parent);
        // The image is what the pointer hits; the button takes the click that lands on it.
        rt->gameObject().AddComponent<Image>();
        auto* b = rt->gameObject().AddComponent<Button>();
        b->onClick.AddOperation(counter, "Hit");
        return b;
    }

    Counter* counter = nullptr;
};

// One press and release, with the number of clicks it should cause.
struct TapCase {
    const char* name;
    Vector2 down;
    Vector2 up;
    int clicks;
};

// Makes GoogleTest print the case name in place of the raw bytes. It is found through the
// argument's type, so it must stay in the same namespace as TapCase.
void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the shared fixture, whose SetUp still runs anew for each case.
class ButtonTapTest : public EventSystemTest, public ::testing::WithParamInterface<TapCase> {};

// The button covers 440..640 x 860..1060.
TEST_P(ButtonTapTest, ClicksOnlyWhenPressedAndReleasedOnIt) {
    MakeButton("PlayBtn", {540, 960}, {200, 200});
    Frames();
    // Both ends must lie on the button. Moving from {460, 900} to {620, 1040} in between still
    // counts, as both points are within its bounds.
    TapFromTo(GetParam().down, GetParam().up);
    EXPECT_EQ(counter->hits, GetParam().clicks);
}

// The lambda turns the name into part of the test's name, so names must be unique and contain no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Taps, ButtonTapTest,
    ::testing::Values(TapCase{"Inside", {540, 960}, {540, 960}, 1},
                      TapCase{"NearTheCorner", {445, 1055}, {445, 1055}, 1},
                      TapCase{"Outside", {700, 960}, {700, 960}, 0},
                      TapCase{"PressInsideReleaseOutside", {540, 960}, {800, 960}, 0},
                      TapCase{"PressOutsideReleaseInside", {800, 960}, {540, 960}, 0},
                      TapCase{"MovedButStillInside", {460, 900}, {620, 1040}, 1}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, TheTopMostOfOverlappingButtonsTakesTheClick) {
    // This one covers 400..600 across and the next 500..700, so 550 lies on both and 420 only on
    // this one.
    Button* below = MakeButton("Below", {500, 960}, {200, 200});
    Button* above = MakeButton("Above", {600, 960}, {200, 200});
    int belowClicks = 0;
    int aboveClicks = 0;
    // The handlers hold references to local variables, so they must not be called after the test
    // body ends.
    below->onClick.Subscribe([&] { ++belowClicks; });
    above->onClick.Subscribe([&] { ++aboveClicks; });
    Frames();

    Tap({550, 960});  // both cover it; the later sibling is drawn on top
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    Tap({420, 960});  // only the lower one
    EXPECT_EQ(belowClicks, 1);

    // Moving the lower one last puts it on top.
    below->transform().SetAsLastSibling();
    // The same point now reaches the other button, though neither has moved on screen.
    Tap({550, 960});
    EXPECT_EQ(belowClicks, 2);
    EXPECT_EQ(aboveClicks, 1);
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrderThenHierarchy) {
    Button* first = MakeButton("OnFirstCanvas", {540, 960}, {200, 200});
    GameObject* second = GameObject::Create("SecondCanvas");
    Canvas* secondCanvas = second->AddComponent<Canvas>();
    // The button on the second canvas has the same place and size as the first, so only the order
    // of the canvases decides who is hit.
    Button* other = MakeButton("OnSecondCanvas", {540, 960}, {200, 200}, second);
    int firstClicks = 0;
    int otherClicks = 0;
    first->onClick.Subscribe([&] { ++firstClicks; });
    other->onClick.Subscribe([&] { ++otherClicks; });
    Frames();

    Tap({540, 960});
    EXPECT_EQ(otherClicks, 1);  // same order: the later canvas is on top
    // A lower sorting order outweighs the later place in the hierarchy, so the first canvas is now
    // on top.
    secondCanvas->sortingOrder = -1;
    Tap({540, 960});
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(EventSystemTest, OnlyRaycastTargetsBlockTheButtonsBelow) {
    MakeButton("PlayBtn", {540, 960}, {200, 200});
    RectTransform* cover = MakeRect("Glow", {540, 960}, {400, 400});
    Image* glow = cover->gameObject().AddComponent<Image>();
    // The cover is later and larger, yet without this flag it lets the tap through to the button.
    glow->raycastTarget = false;
    Frames();
    Tap({540, 960});
    EXPECT_EQ(counter->hits, 1);

    glow->raycastTarget = true;  // a clear panel on top blocks too
    // Blocking depends on the flag and not on what can be seen: even at zero alpha the panel takes
    // the tap.
    glow->color = Color::clear();
    Tap({540, 960});
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(EventSystem::Raycast({540, 960}), &cover->gameObject());
}

TEST_F(EventSystemTest, AMaskedOutPartOfAButtonCannotBeClicked) {
    RectTransform* viewport = MakeRect("Viewport", {540, 960}, {200, 200});
    viewport->gameObject().AddComponent<RectMask2D>();
    // The button reaches from 540 to 840 across; the viewport ends at 640.
    MakeButton("Row", {250, 100}, {300, 100}, &viewport->gameObject());
    Frames();
    Tap({700, 960});
    EXPECT_EQ(counter->hits, 0);
    // The mask hides the button from the raycast at this point, and the viewport has no graphic of
    // its own that could be hit instead.
    EXPECT_EQ(EventSystem::Raycast({700, 960}), nullptr);
    Tap({600, 960});
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(EventSystemTest, ADisabledButtonIgnoresClicksAndShowsItsDisabledColour) {
    Button* b = MakeButton("BuyBtn", {540, 960}, {200, 200});
    Image* image = b->gameObject().GetComponent<Image>();
    Frames();
    EXPECT_EQ(image->tint(), b->colors.normalColor);

    // The colour fades over several frames, so the tint is compared after ten of them.
    b->interactable = false;
    Frames(10);  // longer than the fade
    EXPECT_EQ(image->tint(), b->colors.disabledColor);
    Tap({540, 960});
    EXPECT_EQ(counter->hits, 0);
    // A disabled button refuses the pointer, Press and EventSystem::Click alike; the last two say
    // so by returning false.
    EXPECT_FALSE(b->Press());
    EXPECT_FALSE(EventSystem::Click(b->gameObject()));
    EXPECT_EQ(counter->hits, 0);

    b->interactable = true;
    // The tap above left the pointer at {540, 960}, over the button, which would show its
    // highlight instead of the normal colour.
    Input::Push(Mouse(SDL_MOUSEMOTION, {100, 100}));  // the mouse left it: no highlight
    Frames(10);
    EXPECT_EQ(image->tint(), b->colors.normalColor);
    Tap({540, 960});
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(EventSystemTest, APressedButtonShowsItsPressedColourWhileTheFingerIsOnIt) {
    Button* b = MakeButton("PlayBtn", {540, 960}, {200, 200});
    Image* image = b->gameObject().GetComponent<Image>();
    Frames();
    Input::Push(Finger(SDL_FINGERDOWN, {540, 960}));
    Frames(10);
    // Read while the finger is still down; ten frames let the tint reach its final colour.
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->tint(), b->colors.pressedColor);
    Input::Push(Finger(SDL_FINGERMOTION, {900, 960}));  // slides off: no longer pressed-looking
    Frames(10);
    EXPECT_NE(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    Input::Push(Finger(SDL_FINGERUP, {900, 960}));
    Frames();
    // The press began on the button but the finger lifted at 900, outside 440..640, so no click
    // counts.
    EXPECT_EQ(counter->hits, 0);
}

TEST_F(EventSystemTest, FingersClickAndSelect) {
    Button* b = MakeButton("PlayBtn", {540, 960}, {200, 200});
    Frames();
    Input::Push(Finger(SDL_FINGERDOWN, {500, 1000}));
    Frames();
    // Asked between down and up, while the finger still touches the button.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    Input::Push(Finger(SDL_FINGERUP, {500, 1000}));
    Frames();
    EXPECT_EQ(counter->hits, 1);
    // The tap also selects the button, and the selection stays after the finger has lifted.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &b->gameObject());

    // A tap on nothing clears the selection.
    Input::Push(Finger(SDL_FINGERDOWN, {100, 100}));
    Frames();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    Input::Push(Finger(SDL_FINGERUP, {100, 100}));
    Frames();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, TheButtonsScaleShrinksWhereItCanBeHit) {
    Button* b = MakeButton("PlayBtn", {540, 960}, {200, 200});
    // Scaled about its middle, the button shrinks from 440..640 to 490..590 across, which leaves
    // 460 outside and 520 inside.
    b->transform().SetLocalScale({0.5f, 0.5f, 1});
    Frames();
    Tap({460, 960});  // inside the full size, outside the half size
    EXPECT_EQ(counter->hits, 0);
    Tap({520, 960});
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(EventSystemTest, ClickByNameCallsTheWiredOperation) {
    MakeButton("PlayBtn", {540, 960}, {200, 200});
    MakeRect("Title", {540, 1500}, {400, 100})->gameObject().AddComponent<Image>();
    auto* add = GameObject::Find("PlayBtn")->GetComponent<Button>();
    // Added to the "Hit" that MakeButton has already wired, with a fixed argument of 5. A single
    // click runs both, so hits becomes 1 and total 5.
    add->onClick.AddOperation(counter, "Add", 5);
    Frames();

    EXPECT_TRUE(EventSystem::Click(*GameObject::Find("PlayBtn")));
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->total, 5);
    // An image alone can be hit by a pointer, but it does not handle clicks, so the call returns
    // false.
    EXPECT_FALSE(EventSystem::Click(*GameObject::Find("Title")));  // nothing there takes clicks

    // Inactive is not destroyed: the pointer in add stays valid, and Press returns false without
    // calling the operations.
    GameObject::Find("PlayBtn")->SetActive(false);
    EXPECT_FALSE(add->Press());
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheClickOfTheRowUnderTheFinger) {
    RectTransform* viewport = MakeRect("Viewport", {540, 960}, {400, 400});
    viewport->gameObject().AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", {0, 0}, {0, 1200}, &viewport->gameObject());
    // Pins the content to the top of the viewport, so that y 0 shows its start and dragging up
    // raises y.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, 0};
    // The scroll view sits on an ancestor of the row, so a drag that begins on the row can move
    // the content.
    auto* scroll = viewport->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    Button* rowButton = MakeButton("Row", {200, -50}, {400, 100}, &content->gameObject());
    RectTransform* row = rowButton->gameObject().GetComponent<RectTransform>();
    // Changes what {200, -50} is measured from to the content's upper left corner. The row then
    // covers 340..740 x 1060..1160, the top 100 px of the view.
    row->anchorMin = row->anchorMax = {0, 1};
    Frames();

    Tap({540, 1100});  // the row is at the top of the view
    EXPECT_EQ(counter->hits, 1);
    // The press starts on the row, as in the tap before, but the movement turns it into a drag and
    // the count stays at 1.
    Drag({540, 1100}, {540, 1300});
    EXPECT_EQ(counter->hits, 1);
    // The content follows the finger from where the drag began, past the drag threshold.
    EXPECT_NEAR(content->anchoredPosition.y, 160, 1e-3f);
}

}  // namespace
}  // namespace engine::uitest
