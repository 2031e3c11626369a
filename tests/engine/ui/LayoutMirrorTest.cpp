/*
 * Checks that LayoutMirror turns a canvas from left-to-right to right-to-left and back. The
 * fixture builds a panel with rectangles placed in different ways and runs Frames once, so that
 * the layout group has placed its children before positions are recorded. The tests then call
 * Apply on the whole canvas and compare the result with those positions reflected about the
 * panel's middle. A repeated pass in the same direction must change nothing, while objects added
 * since the last one are still turned.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutMirror.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

// A settings row as a panel lays it out: a label on the left, a slider on the right, and a
// stretched bar with margins of its own; next to it, a row a layout group places.
class LayoutMirrorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = MakeRect("Panel", {540, 960}, {1000, 1600});
        label = MakeRect("Label", {200, 1200}, {300, 80}, &panel->gameObject());
        text = label->gameObject().AddComponent<Text>();
        text->alignment = TextAnchor::MiddleLeft;
        control = MakeRect("Control", {700, 1200}, {400, 40}, &panel->gameObject());
        slider = control->gameObject().AddComponent<Slider>();
        // Covers the left half of the 400 wide control, so a reflection inside the slider would
        // show.
        fill = MakeRect("Fill", {100, 20}, {200, 40}, &control->gameObject());
        bar = MakeRect("Bar", {0, 0}, {0, 0}, &panel->gameObject());
        bar->anchorMin = {0.0f, 0.5f};
        bar->anchorMax = {1.0f, 0.5f};
        bar->pivot = {0.0f, 0.5f};
        // Left and right margins differ, 50 and 250, so mirroring has to swap them: the bar goes
        // from 90..790 to 290..990 on screen.
        bar->SetOffsetMin({50, -20});
        bar->SetOffsetMax({-250, 20});
        auto* barImage = bar->gameObject().AddComponent<Image>();
        barImage->type = Image::Type::Filled;
        barImage->fillMethod = Image::FillMethod::Horizontal;
        row = MakeRect("Row", {500, 300}, {600, 100}, &panel->gameObject());
        // Without expansion the children fill only 300 of the row's 600, so it shows which end
        // they start from.
        row->gameObject().AddComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
        first = MakeRect("First", {0, 0}, {100, 100}, &row->gameObject());
        second = MakeRect("Second", {0, 0}, {200, 100}, &row->gameObject());
        Frames();
    }
    // Screen x of a rectangle's left edge, mirrored about the panel's middle.
    float MirroredLeft(const Rect& r) const {
        const Rect p = panel->screenRect();
        return p.x + p.width - (r.x - p.x) - r.width;
    }

    RectTransform* panel = nullptr;
    RectTransform* label = nullptr;
    Text* text = nullptr;
    RectTransform* control = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* bar = nullptr;
    RectTransform* row = nullptr;
    RectTransform* first = nullptr;
    RectTransform* second = nullptr;
};

TEST_F(LayoutMirrorTest, RightToLeftMirrorsEveryRowAndBackRestoresIt) {
    // The fill is left out because it travels with its control and is not reflected; the order
    // matters below, where before[1] is the control.
    RectTransform* placed[] = {label, control, bar, row, first, second};
    Rect before[6];
    for (int i = 0; i < 6; ++i) before[i] = placed[i]->screenRect();
    const Rect fillBefore = fill->screenRect();
    const Vector2 fillAnchor = fill->anchoredPosition;

    LayoutMirror::Apply(*canvasObject, true);
    LayoutMirror::Apply(*canvasObject, true);  // a second pass turns nothing back
    Frames();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(placed[i]->gameObject().name());
        const Rect now = placed[i]->screenRect();
        EXPECT_NEAR(now.x, MirroredLeft(before[i]), 1e-3f);
        EXPECT_NEAR(now.y, before[i].y, 1e-3f);
        EXPECT_NEAR(now.width, before[i].width, 1e-3f);
    }
    EXPECT_LT(control->screenRect().x, label->screenRect().x) << "the control sits left";
    EXPECT_GT(first->screenRect().x, second->screenRect().x) << "the group starts on the right";
    EXPECT_EQ(text->alignment, TextAnchor::MiddleRight);
    // Origin 1 makes a horizontal fill start from the right.
    EXPECT_EQ(bar->gameObject().GetComponent<Image>()->fillOrigin, 1);
    EXPECT_EQ(fill->anchoredPosition, fillAnchor) << "a slider's insides keep their direction";
    // Compares the distance to the control's left edge, since the control itself has moved across
    // the panel.
    EXPECT_NEAR(fill->screenRect().x - control->screenRect().x, fillBefore.x - before[1].x, 1e-3f);
    EXPECT_TRUE(panel->mirrored);

    LayoutMirror::Apply(*canvasObject, false);
    Frames();
    // Compared with the first recording, so any drift from turning twice would show.
    for (int i = 0; i < 6; ++i) ExpectRect(placed[i]->screenRect(), before[i]);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(bar->gameObject().GetComponent<Image>()->fillOrigin, 0);
}

// An object made after the switch is turned by the next pass, and only it.
TEST_F(LayoutMirrorTest, APassTurnsOnlyWhatHasNotTurnedYet) {
    LayoutMirror::Apply(*canvasObject, true);
    // Taken after the first pass, so this is the turned position that the second pass has to leave
    // alone.
    const Vector2 labelAt = label->anchoredPosition;
    RectTransform* late = MakeRect("Late", {200, 500}, {100, 100}, &panel->gameObject());
    LayoutMirror::Apply(*canvasObject, true);
    EXPECT_EQ(label->anchoredPosition, labelAt);
    // The distance of 200 from the left anchor becomes 200 inwards from the right one. No Frames
    // call is needed, since Apply changes anchors and positions directly.
    EXPECT_EQ(late->anchoredPosition.x, -200.0f);
    EXPECT_EQ(late->anchorMin.x, 1.0f);
}

}  // namespace
}  // namespace engine::uitest
