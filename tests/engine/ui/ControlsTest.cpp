/*
 * Drives sliders, toggles, input fields and scroll views with pushed input events and checks their
 * state, their visible parts and what they report to listeners. The fixtures build one control out
 * of rectangles and images, wire its event to a shared counter component by operation name, and
 * run frames so that it settles. Input is queued first and takes effect when frames run, so
 * expectations come after the frames. Setters called from code are checked beside the pointer and
 * keyboard routes.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::uitest {
namespace {

// The counter sits on an object of its own and records what the controls' events hand over, so a
// test can tell a changed value from a reported one.
class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        counter = GameObject::Create("Settings")->AddComponent<Counter>();
    }
    Counter* counter = nullptr;
};

// ---- slider ---------------------------------------------------------------------------------

class SliderTest : public ControlsTest {
protected:
    // A 400 px track from 340 to 740 at y 960, with a fill and a 20 px handle.
    void SetUp() override {
        ControlsTest::SetUp();
        RectTransform* root = MakeRect("musicSlider", {540, 960}, {400, 40});
        root->gameObject().AddComponent<Image>();  // the track: what the pointer hits
        slider = root->gameObject().AddComponent<Slider>();
        RectTransform* fillArea = MakeRect("Fill Area", {0, 0}, {0, 0}, &root->gameObject());
        fillArea->Stretch();
        // Both parts are handed to the slider below, which places them by its value; the zero size
        // here is only a start.
        fill = MakeRect("Fill", {0, 0}, {0, 0}, &fillArea->gameObject());
        fill->gameObject().AddComponent<Image>();
        RectTransform* handleArea =
            MakeRect("Handle Slide Area", {0, 0}, {0, 0}, &root->gameObject());
        handleArea->Stretch();
        handle = MakeRect("Handle", {0, 0}, {20, 0}, &handleArea->gameObject());
        handle->anchoredPosition = Vector2::zero();
        handle->gameObject().AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->targetGraphic = handle->gameObject().GetComponent<Image>();
        // The slider passes its new value to the operation, which shows up as counter->level.
        slider->onValueChanged.AddValueOperation(counter, "SetLevel");
        Frames();
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAndMoveTheFillAndHandle) {
    // The track starts at 340 and is 400 wide, so 440 gives 100 / 400 = 0.25. The press alone sets
    // the value, before any movement.
    Input::Push(Mouse(SDL_MOUSEBUTTONDOWN, {440, 960}));  // a quarter along the track
    Frames();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    EXPECT_NEAR(counter->level, 0.25f, 1e-3f);
    for (float x : {500.0f, 600.0f, 640.0f}) {
        // The track's upper edge is at 980, so y 985 lies outside it. Once the press has landed on
        // the slider, only the position along the track counts.
        Input::Push(Mouse(SDL_MOUSEMOTION, {x, 985}));  // a little off the track still drags
        Frames();
    }
    Input::Push(Mouse(SDL_MOUSEBUTTONUP, {640, 985}));
    Frames();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_NEAR(counter->level, 0.75f, 1e-3f);
    // Three quarters of 400 is 300, measured from the left end at 340; the handle's centre sits at
    // 340 + 300 = 640.
    ExpectRect(fill->screenRect(), {340, 940, 300, 40});
    EXPECT_NEAR(handle->screenRect().center().x, 640, 1e-3f);

    // Ends 160 px past the track's end at 740, and the value stops at its maximum.
    Drag({640, 960}, {900, 960});  // from the handle to beyond the end
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, WholeNumbersAndReversedDirection) {
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->direction = Slider::Direction::RightToLeft;
    Tap({440, 960});  // a quarter from the left is three quarters from the right
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);  // 7.5 rounds up
    // Out of range values from code are clamped to maxValue, and listeners hear the clamped 10.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    slider->SetValueWithoutNotify(3);
    // The value is now 3 but the counter still holds 10 from the call before, since this setter
    // does not raise the event.
    EXPECT_FLOAT_EQ(counter->level, 10.0f);
    slider->interactable = false;
    // On an interactable slider this spot would give (740 - 700) / 400 = 0.1, so 1 of 10. The
    // value stays at 3 instead.
    Tap({700, 960});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

// ---- toggle ---------------------------------------------------------------------------------

TEST_F(ControlsTest, ToggleFlipsOnEachClickAndShowsItsCheckMark) {
    RectTransform* box = MakeRect("enableUIText", {540, 960}, {100, 100});
    box->gameObject().AddComponent<Image>();
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    RectTransform* mark = MakeRect("Checkmark", {50, 50}, {60, 60}, &box->gameObject());
    Image* check = mark->gameObject().AddComponent<Image>();
    toggle->graphic = check;
    toggle->onValueChanged.AddValueOperation(counter, "SetFlag");
    Frames();
    EXPECT_FALSE(toggle->isOn());
    // The mark is hidden through its tint's alpha; its object stays active and its image enabled.
    EXPECT_FLOAT_EQ(check->tint().a, 0.0f);

    Tap({540, 960});  // the check mark is no raycast obstacle: it is part of the toggle
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(counter->flag);
    EXPECT_FLOAT_EQ(check->tint().a, 1.0f);
    Tap({540, 960});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(counter->flag);
}

TEST_F(ControlsTest, AToggleGroupKeepsExactlyOneOn) {
    auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
    Toggle* tabs[2];
    for (int i = 0; i < 2; ++i) {
        // The tabs are centred at 340 and 740 and are 200 wide, so they do not overlap and a tap
        // reaches just one.
        RectTransform* rt =
            MakeRect("Tab" + std::to_string(i), {340.0f + 400 * i, 960}, {200, 100});
        rt->gameObject().AddComponent<Image>();
        tabs[i] = rt->gameObject().AddComponent<Toggle>();
        tabs[i]->group = group;
    }
    // Starts with one tab on, so that the tap on the other has something to switch off.
    tabs[0]->SetIsOn(true);
    Frames();
    Tap({740, 960});
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[1]->isOn());
    Tap({740, 960});  // the one on stays on
    EXPECT_TRUE(tabs[1]->isOn());
    // With this set, a tap may switch off the last tab that is on, which leaves the group with
    // none.
    group->allowSwitchOff = true;
    Tap({740, 960});
    EXPECT_FALSE(tabs[1]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

// ---- input field ----------------------------------------------------------------------------

class InputFieldTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        RectTransform* rt = MakeRect("inputField", {540, 960}, {600, 100});
        rt->gameObject().AddComponent<Image>();
        field = rt->gameObject().AddComponent<InputField>();
        // {300, 50} is the middle of the 600 x 100 field, as child positions count from the
        // parent's lower left corner.
        label = MakeRect("Text", {300, 50}, {580, 80}, &rt->gameObject())
                    ->gameObject()
                    .AddComponent<engine::Text>();
        placeholder = MakeRect("Placeholder", {300, 50}, {580, 80}, &rt->gameObject())
                          ->gameObject()
                          .AddComponent<engine::Text>();
        field->textComponent = label;
        field->placeholder = placeholder;
        // Reports the text when an edit ends, so counter->name does not follow single keystrokes.
        field->onEndEdit.AddValueOperation(counter, "SetName");
        Frames();
    }
    void Type(const char* text) {
        Input::Push(TypedText(text));
        Frames();
    }
    // Down and up each get frames of their own, so that one call is one complete key press.
    void Backspace() {
        Input::Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
        Frames();
        Input::Push(Key(SDL_KEYUP, SDLK_BACKSPACE));
        Frames();
    }
    InputField* field = nullptr;
    engine::Text* label = nullptr;
    engine::Text* placeholder = nullptr;
};

TEST_F(InputFieldTest, TakesTypedTextUpToTheLimitWhileFocused) {
    field->characterLimit = 5;
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    Type("Zo");
    // Two characters are in, so three more fit: ë, l and l. The result is 5 characters but 6
    // bytes. The l also ends the hex escape; a letter from a to f right after it would be read as
    // part of the byte value.
    Type("\xC3\xABlla!");  // "ëlla!": the limit counts characters, not bytes
    EXPECT_EQ(field->text(), "Zo\xC3\xABll");
    EXPECT_EQ(label->text, "Zo\xC3\xABll");
    EXPECT_FALSE(placeholder->enabled());
    // Takes away l, l and then ë, whose two bytes must go together, or half a character would stay
    // behind.
    Backspace();
    Backspace();
    Backspace();
    EXPECT_EQ(field->text(), "Zo");
    Type("e");
    EXPECT_EQ(field->text(), "Zoe");

    Tap({100, 100});  // elsewhere: the edit ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    // The tap elsewhere reports the final text, and typing after it no longer reaches the field.
    EXPECT_EQ(counter->name, "Zoe");
    Type("x");
    EXPECT_EQ(field->text(), "Zoe");
}

TEST_F(InputFieldTest, IntegerFieldsKeepDigitsAndALeadingMinus) {
    field->contentType = InputField::ContentType::IntegerNumber;
    Tap({540, 960});
    // The letter, the dot and the second minus are dropped, the minus because it does not come
    // first. The digits after them are still taken.
    Type("-1a2-3.5");
    EXPECT_EQ(field->text(), "-1235");
    while (!field->text().empty()) Backspace();
    EXPECT_TRUE(placeholder->enabled());
    Backspace();  // on an empty field: nothing to take away
    EXPECT_EQ(field->text(), "");
    // Return ends the edit too, without a tap elsewhere.
    Input::Push(Key(SDL_KEYDOWN, SDLK_RETURN));
    Frames();
    EXPECT_FALSE(field->isFocused());
    // Text set from code goes through the same filter, and the field need not be focused.
    field->SetText("12x4");
    EXPECT_EQ(field->text(), "124");
}

// ---- scroll view ----------------------------------------------------------------------------

class ScrollRectTest : public ControlsTest {
protected:
    // A 400 x 400 view (340..740 x 760..1160) over content 1200 high pinned to its top.
    void SetUp() override {
        ControlsTest::SetUp();
        RectTransform* view = MakeRect("Scroll View", {540, 960}, {400, 400});
        view->gameObject().AddComponent<Image>();
        view->gameObject().AddComponent<RectMask2D>();
        content = MakeRect("Content", {0, 0}, {0, 1200}, &view->gameObject());
        // Stretched between the view's upper corners with its pivot on its own top edge, the
        // content has y 0 when the tops meet. Larger y moves it up, as far as 1200 - 400 = 800.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        // Set after the anchors and the pivot, because the position is measured from them.
        content->anchoredPosition = Vector2::zero();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        // Lies along the view's right edge, 720..740 on screen, so the drags at x 540 do not touch
        // it.
        RectTransform* bar = MakeRect("Scrollbar", {390, 200}, {20, 400}, &view->gameObject());
        scrollbar = bar->gameObject().AddComponent<Scrollbar>();
        scrollbar->direction = Scrollbar::Direction::BottomToTop;
        RectTransform* handle = MakeRect("Handle", {0, 0}, {0, 0}, &bar->gameObject());
        scrollbar->handleRect = handle;
        // Links the two both ways: scrolling sets the bar's size and value, and a change of the
        // bar's value scrolls the content.
        scroll->verticalScrollbar = scrollbar;
        Frames();
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* scrollbar = nullptr;
};

TEST_F(ScrollRectTest, DraggingIsClampedToTheContent) {
    // The normalized position is 1 at the top and 0 at the bottom, the reverse of the content's y.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    EXPECT_NEAR(scrollbar->size(), 400.0f / 1200.0f, 1e-4f);

    Drag({540, 800}, {540, 1100});
    // It follows the pointer from where the drag began: the first 38 px step passed the threshold.
    EXPECT_NEAR(content->anchoredPosition.y, 1100 - 838, 1e-3f);
    // The pointer travels 1120 px, more than the 800 there is to scroll, so the clamp decides
    // where the content stops.
    Drag({540, 780}, {540, 1900});
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f);  // the bottom shows, no further
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(scrollbar->value(), 0.0f, 1e-4f);
    Drag({540, 1150}, {540, 0});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    EXPECT_EQ(content->anchoredPosition.x, 0);  // a vertical view never moves sideways
}

TEST_F(ScrollRectTest, NormalizedPositionAndScrollbarMoveTheContent) {
    // y is (1 - position) times 800: 0.25 gives 600, and 0.5 below gives 400.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f);
    scrollbar->SetValue(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-3f);
    // The view writes its position back to the bar during frames; the value must survive that
    // round trip without drifting.
    Frames();
    EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndElasticSpringsBack) {
    scroll->inertia = true;
    Drag({540, 800}, {540, 1000});
    // Read right after the release, so that movement beyond it can only come from the glide.
    const float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    Frames(10);
    EXPECT_GT(content->anchoredPosition.y, released);
    // Long enough for the glide to die out or reach the end of the content.
    Frames(300);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());

    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->inertia = false;
    // Starts from the top again with inertia off, so that the pull begins at the edge and only the
    // spring moves the content after the release.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Drag({540, 1100}, {540, 700});  // pulls the top edge down into the view
    EXPECT_LT(content->anchoredPosition.y, 0.0f);
    // The pointer moves 400 px down; a view without resistance would bring y close to -400.
    EXPECT_GT(content->anchoredPosition.y, -400.0f + 10.0f);  // stretches less than pulled
    // With the pointer released, these frames let the spring bring the edge back to within half a
    // pixel.
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
}

}  // namespace
}  // namespace engine::uitest
