/*
 * Checks where rectangles land on the screen for given anchors, pivots, offsets, scale and
 * rotation. The table-driven part applies one setter per case to a new rectangle under the canvas
 * and compares its screenRect with hand-worked pixels. The later tests build rectangles with
 * MakeRect or by hand, change them step by step and read them back after each change. Coordinates
 * start at the bottom left. No frame is stepped between a change and its check, so results must be
 * current as soon as they are read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace engine::uitest {
namespace {

// The setter gets a newly added RectTransform, so a case states only what differs from the
// defaults.
struct AnchorCase {
    const char* name;
    std::function<void(RectTransform&)> set;
    Rect expected;  // screen pixels on a 1080 x 1920 canvas at scale 1
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnchorCase; failures then show the case name instead of raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class AnchorLayoutTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayoutTest, PlacesTheRectangleOnTheScreen) {
    GameObject* o = GameObject::Create("Panel");
    o->transform().SetParent(&canvasObject->transform(), false);
    RectTransform* rt = o->AddComponent<RectTransform>();
    GetParam().set(*rt);
    ExpectRect(rt->screenRect(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorLayoutTest,
    ::testing::Values(
        AnchorCase{"Stretched", [](RectTransform& r) { r.Stretch(); }, {0, 0, 1080, 1920}},
        AnchorCase{"StretchedWithMargins",
                   [](RectTransform& r) {
                       r.Stretch();
                       // Offsets run from the stretched corners, so a margin at the right or top
                       // is negative: the width is 1080 - 10 - 30 = 1040, the height 1920 - 20 -
                       // 40 = 1860.
                       r.SetOffsetMin({10, 20});
                       r.SetOffsetMax({-30, -40});
                   },
                   {10, 20, 1040, 1860}},
        AnchorCase{"TopRightCorner",
                   [](RectTransform& r) {
                       // The rectangle's top right corner sits at (1080 - 10, 1920 - 20) = (1070,
                       // 1900); taking off the size gives (870, 1800).
                       r.anchorMin = r.anchorMax = r.pivot = {1, 1};
                       r.anchoredPosition = {-10, -20};
                       r.sizeDelta = {200, 100};
                   },
                   {870, 1800, 200, 100}},
        AnchorCase{"BottomLeftCorner",
                   [](RectTransform& r) {
                       r.anchorMin = r.anchorMax = r.pivot = {0, 0};
                       r.anchoredPosition = {5, 6};
                       r.sizeDelta = {50, 60};
                   },
                   {5, 6, 50, 60}},
        AnchorCase{"CentredPivotCentre",
                   [](RectTransform& r) {
                       // Relies on anchors and pivot starting at the centre: 540 - 100 = 440 and
                       // 960 - 50 = 910.
                       r.sizeDelta = {200, 100};
                   },
                   {440, 910, 200, 100}},
        AnchorCase{"CentredPivotTopLeft",
                   [](RectTransform& r) {
                       // The pivot is the top left corner, so the rectangle hangs down from the
                       // canvas centre: y is 960 - 100 = 860.
                       r.pivot = {0, 1};
                       r.sizeDelta = {200, 100};
                   },
                   {540, 860, 200, 100}},
        AnchorCase{"CentredPivotBottomRightMoved",
                   [](RectTransform& r) {
                       r.pivot = {1, 0};
                       r.anchoredPosition = {10, -10};
                       r.sizeDelta = {200, 100};
                   },
                   {350, 950, 200, 100}},
        AnchorCase{"TopBarStretchedAcross",
                   [](RectTransform& r) {
                       // With the anchors spread along x, sizeDelta.x is added to the parent's
                       // width: 1080 - 100 = 980. On y the anchors coincide, so 150 is the plain
                       // height and the bottom is 1920 - 50 - 150 = 1720.
                       r.anchorMin = {0, 1};
                       r.anchorMax = {1, 1};
                       r.pivot = {0.5f, 1};
                       r.sizeDelta = {-100, 150};
                       r.anchoredPosition = {0, -50};
                   },
                   {50, 1720, 980, 150}},
        AnchorCase{"InsetFromRightEdge",
                   [](RectTransform& r) {
                       // Each call settles one axis: x is 1080 - 30 - 120 = 930, y is 1920 - 40 -
                       // 60 = 1820.
                       r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 30, 120);
                       r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 40, 60);
                   },
                   {930, 1820, 120, 60}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, OffsetsAndSizesKeepTheOtherEdgeWhereItWas) {
    RectTransform* rt = MakeRect("Bar", {0, 0}, {0, 0});
    // Replaces MakeRect's point anchor with a span along the bottom edge of the canvas.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.25f, 0};
    rt->SetOffsetMin({100, 10});
    rt->SetOffsetMax({-200, 70});
    ExpectRect(rt->screenRect(), {100, 10, 780, 60});
    // Setting the maximum afterwards must not have shifted the minimum, although both are stored
    // through the same position and size.
    EXPECT_EQ(rt->offsetMin(), Vector2(100, 10));
    EXPECT_EQ(rt->offsetMax(), Vector2(-200, 70));

    // The pivot is at x = 100 + 780 / 4 = 295, so the left edge moves to 295 - 500 / 4 = 170.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->rect().width, 500);
    // The pivot stays put: a quarter of the way along.
    EXPECT_NEAR(rt->screenRect().x, 100 + 780 * 0.25f - 500 * 0.25f, 1e-3f);
}

TEST_F(RectTransformTest, NestedRectsFollowTheScaledCanvasAndTheirOwnScale) {
    Screen::SetResolution(540, 960);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Half the reference resolution gives scale 0.5, yet rect() stays in canvas units and is
    // measured from the pivot, hence the negative origin.
    ExpectRect(RectTransform::Of(*canvasObject).rect(), {-540, -960, 1080, 1920});

    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&canvasObject->transform(), false);
    RectTransform* p = panel->AddComponent<RectTransform>();
    p->sizeDelta = {600, 400};
    p->anchoredPosition = {100, 0};

    GameObject* child = GameObject::Create("BottomHalf");
    child->transform().SetParent(&panel->transform(), false);
    RectTransform* c = child->AddComponent<RectTransform>();
    c->anchorMin = {0, 0};
    c->anchorMax = {1, 0.5f};
    c->SetOffsetMin({10, 10});
    c->SetOffsetMax({-10, -10});

    // Canvas units (340..940 x 760..1160 for the panel) halved onto the screen.
    ExpectRect(p->screenRect(), {170, 380, 300, 200});
    // The panel's lower half, inset by 10, is 350..930 x 770..950 in canvas units.
    ExpectRect(c->screenRect(), {175, 385, 290, 90});
    EXPECT_EQ(c->canvas(), canvas);

    // Scale applies about the pivot, and to hit tests.
    child->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The centre stays at (320, 430) while the size halves to 145 x 45. The second point below was
    // inside before the shrink.
    ExpectRect(c->screenRect(), {247.5f, 407.5f, 145, 45});
    EXPECT_TRUE(c->ContainsScreenPoint({320, 430}));
    EXPECT_FALSE(c->ContainsScreenPoint({200, 430}));

    // A parent's scale carries to its children.
    panel->transform().SetLocalScale({2, 2, 1});
    // The panel grows about (320, 480). The child's centre was 50 below that and is now 100 below,
    // at y 380, and its own half scale cancels the doubling of its size.
    ExpectRect(p->screenRect(), {20, 280, 600, 400});
    ExpectRect(c->screenRect(), {175, 335, 290, 90});
}

TEST_F(RectTransformTest, RotationTurnsTheCornersAboutThePivot) {
    RectTransform* rt = MakeRect("Needle", {540, 960}, {200, 20});
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    // The looser tolerance leaves room for rounding in the rotation.
    ExpectRect(rt->screenRect(), {530, 860, 20, 200}, 1e-2f);
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    // Bottom-left of the unturned rectangle ends at the lower right after a quarter turn left.
    EXPECT_NEAR(corners[0].x, 550, 1e-2f);
    EXPECT_NEAR(corners[0].y, 860, 1e-2f);
    EXPECT_TRUE(rt->ContainsScreenPoint({540, 1040}));
    // This point lies within the unturned 440..640 span, so a hit test that ignored the rotation
    // would accept it.
    EXPECT_FALSE(rt->ContainsScreenPoint({620, 960}));
}

TEST_F(RectTransformTest, ScaledToNothingItIsHitNowhere) {
    RectTransform* rt = MakeRect("Gone", {540, 960}, {200, 200});
    rt->transform().SetLocalScale(Vector3::zero());
    // The point is the pivot itself, the one spot the collapsed rectangle still occupies.
    EXPECT_FALSE(rt->ContainsScreenPoint({540, 960}));
    ExpectRect(rt->screenRect(), {540, 960, 0, 0});
}

}  // namespace
}  // namespace engine::uitest
