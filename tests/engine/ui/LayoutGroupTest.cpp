/*
 * Checks where layout groups put their children and how large they report themselves to be.
 * MakeGroup builds a group centred on the screen and keeps it and its children in the fixture; a
 * test then sets the group's fields, runs Frames so that the layout is applied, and compares
 * screen rectangles. Changed settings need another Frames call before they show. Screen y grows
 * upwards, so rows stacked from the top have falling y values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::uitest {
namespace {

class LayoutGroupTest : public UiTest {
protected:
    // A group centred on the screen with children of the given sizes.
    template <class Group>
    Group* MakeGroup(Vector2 size, const std::vector<Vector2>& childSizes) {
        // Replaces the fixture's group and children, so the pointers follow the latest call. The
        // children exist before the layout component is added.
        group = MakeRect("Group", {540, 960}, size);
        children.clear();
        for (size_t i = 0; i < childSizes.size(); ++i) {
            children.push_back(
                MakeRect("Item" + std::to_string(i), {0, 0}, childSizes[i], &group->gameObject()));
        }
        return group->gameObject().AddComponent<Group>();
    }

    RectTransform* group = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithPaddingAndSpacing) {
    auto* v = MakeGroup<VerticalLayoutGroup>({400, 1000}, {{100, 50}, {100, 80}, {100, 60}});
    v->padding = {10, 20, 30, 40};
    v->spacing = 5;
    v->childControlWidth = true;
    v->childForceExpandHeight = false;
    Frames();
    // The group spans 340..740 x 460..1460; the width is the inner width, heights are kept.
    ExpectRect(children[0]->screenRect(), {350, 1380, 370, 50});
    // Padding is left, right, top, bottom. The width is 400 - 10 - 20 = 370; the first child hangs
    // from 1460 - 30 = 1430, so its bottom is at 1380, and the second's is 1380 - 5 - 80 = 1295.
    ExpectRect(children[1]->screenRect(), {350, 1295, 370, 80});
    ExpectRect(children[2]->screenRect(), {350, 1230, 370, 60});
    // Axis 1 is the height, and it includes the padding at both ends.
    EXPECT_FLOAT_EQ(v->preferredSize(1), 30 + 50 + 5 + 80 + 5 + 60 + 40);

    // Kept sizes sit by the alignment: the block at the bottom, each child centred across.
    v->childControlWidth = false;
    v->childAlignment = TextAnchor::LowerCenter;
    // The first pass made the children 370 wide, so this half gives them a width of their own
    // again.
    for (RectTransform* c : children) c->sizeDelta.x = 100;
    Frames();
    // The block stands on 460 + 40 = 500 and builds upwards: 60 + 5 + 80 + 5 puts the first child
    // at 650. Across, the inner middle is 535, less half of 100.
    ExpectRect(children[0]->screenRect(), {485, 650, 100, 50});
    ExpectRect(children[2]->screenRect(), {485, 500, 100, 60});

    // An inactive child leaves no gap.
    children[1]->gameObject().SetActive(false);
    Frames();
    // The first child drops by the hidden one's height and one spacing, 80 + 5 = 85.
    ExpectRect(children[0]->screenRect(), {485, 565, 100, 50});
    ExpectRect(children[2]->screenRect(), {485, 500, 100, 60});
}

struct HorizontalCase {
    float width;
    std::vector<float> expectedWidths;
};

class HorizontalLayoutTest : public LayoutGroupTest,
                             public ::testing::WithParamInterface<HorizontalCase> {};

// Children get min, then preferred, then shares of the rest by their flexible weights.
TEST_P(HorizontalLayoutTest, SharesTheRowByMinPreferredAndFlexibleSizes) {
    auto* h =
        MakeGroup<HorizontalLayoutGroup>({GetParam().width, 200}, {{30, 30}, {30, 30}, {30, 30}});
    h->spacing = 10;
    h->childControlWidth = h->childControlHeight = true;
    auto* a = children[0]->gameObject().AddComponent<LayoutElement>();
    a->minWidth = 50;
    a->preferredWidth = 100;
    // The middle child has no LayoutElement, so its minimum and preferred widths count as 0 and
    // its own 30 is ignored.
    auto* c = children[2]->gameObject().AddComponent<LayoutElement>();
    c->preferredWidth = 200;
    c->flexibleWidth = 2;
    Frames();

    const Rect g = group->screenRect();
    float x = g.x;
    for (size_t i = 0; i < children.size(); ++i) {
        ExpectRect(children[i]->screenRect(), {x, g.y, GetParam().expectedWidths[i], 200});
        // Spacing follows a child even when its width is 0.
        x += GetParam().expectedWidths[i] + 10;
    }
}

// Two gaps take 20 of each width. At 600, 580 less the preferred 300 leaves 280, shared by weights
// 1, 1 and 2: 70, 70 and 140. At 320 the preferred sizes fit exactly. At 200, 180 less the minimum
// 50 is 130 of the 250 wanted, or 0.52, giving 50 + 26 = 76 and 104. At 50 the minimum holds and
// the row overflows.
INSTANTIATE_TEST_SUITE_P(Widths, HorizontalLayoutTest,
                         ::testing::Values(HorizontalCase{600, {170, 70, 340}},
                                           HorizontalCase{320, {100, 0, 200}},
                                           HorizontalCase{200, {76, 0, 104}},
                                           HorizontalCase{50, {50, 0, 0}}));

TEST_F(LayoutGroupTest, GridFillsRowsOfTheFixedColumnCount) {
    std::vector<Vector2> sizes(7, Vector2{10, 10});
    auto* grid = MakeGroup<GridLayoutGroup>({500, 500}, sizes);
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 7, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    Frames();
    // The group spans 290..790 x 710..1210; cells go 110 across and 70 down.
    ExpectRect(children[0]->screenRect(), {295, 1153, 100, 50});
    // Child 4 is in the second row and second column: 295 + 110 = 405 and 1153 - 70 = 1083.
    ExpectRect(children[4]->screenRect(), {405, 1083, 100, 50});
    ExpectRect(children[6]->screenRect(), {295, 1013, 100, 50});
    // Three rows need only two gaps, so one spacing of 20 comes off.
    EXPECT_FLOAT_EQ(grid->preferredSize(1), 7 + 3 * 70 - 20);

    // Fixed rows: 7 children in 2 rows make 4 columns; from the lower right they run leftwards.
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    Frames();
    // The start corner changes the order within the block, not its place: the cells still start 5
    // from the left and 7 from the top.
    ExpectRect(children[0]->screenRect(), {295 + 3 * 110, 1083, 100, 50});
    ExpectRect(children[3]->screenRect(), {295, 1083, 100, 50});
    ExpectRect(children[4]->screenRect(), {295 + 3 * 110, 1153, 100, 50});
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsWithTheGroupsRows) {
    auto* grid = MakeGroup<GridLayoutGroup>({500, 10}, std::vector<Vector2>(5, Vector2{1, 1}));
    grid->cellSize = {100, 100};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    group->pivot = {0.5f, 1.0f};  // grows downwards from its top edge
    auto* fitter = group->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames();
    // Five children in two columns make three rows of 100. With the pivot at the top edge, y =
    // 960, the third row's bottom is at 660.
    EXPECT_FLOAT_EQ(group->rect().height, 300);
    ExpectRect(children[4]->screenRect(), {290, 660, 100, 100});

    MakeRect("Late", {0, 0}, {1, 1}, &group->gameObject());
    MakeRect("Later", {0, 0}, {1, 1}, &group->gameObject());
    Frames();
    // Seven children make four rows, so the fitter has to follow children added later.
    EXPECT_FLOAT_EQ(group->rect().height, 400);
}

}  // namespace
}  // namespace engine::uitest
