/*
 * Checks how a canvas gets its scale from the screen size and a reference resolution. The
 * parameterised test sets a resolution, attaches a scaler and then compares the scale and the
 * canvas rectangle that follow from it. The plain test calls the scale formula directly, with no
 * canvas, for the other match modes and a zero reference.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::uitest {
namespace {

// A match of 0 follows the width ratio alone and 1 the height ratio alone.
struct ScaleCase {
    int width;
    int height;
    float match;
    float expected;
};

class CanvasScalerTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

// Reference 1080 x 1920; the blend of width and height is logarithmic.
TEST_P(CanvasScalerTest, ScalesTheCanvasToTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = c.match;

    // No frame runs after the fields are set, so both the scaler and the canvas must already
    // answer with the new scale.
    EXPECT_NEAR(scaler->scaleFactor(), c.expected, 1e-4f);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    // The canvas covers the screen exactly, in canvas units of that scale.
    const Rect r = RectTransform::Of(*canvasObject).rect();
    // At 1080 x 2340 with match 1 the scale is 1.21875, so the canvas is about 886.15 x 1920
    // units.
    EXPECT_NEAR(r.width, c.width / c.expected, 1e-2f);
    EXPECT_NEAR(r.height, c.height / c.expected, 1e-2f);
    ExpectRect(RectTransform::Of(*canvasObject).screenRect(),
               {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, 1e-2f);
}

// The logarithmic blend at 0.5 is the geometric mean: for 1080 x 2340 the ratios are 1 and
// 1.21875, and the root of their product is 1.10397. At 540 x 960 both ratios are 0.5, so match
// makes no difference.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScaleCase{540, 960, 0.0f, 0.5f},
                                           ScaleCase{540, 960, 0.5f, 0.5f},
                                           ScaleCase{540, 960, 1.0f, 0.5f},
                                           ScaleCase{1080, 2340, 0.0f, 1.0f},
                                           ScaleCase{1080, 2340, 0.5f, 1.1039701f},
                                           ScaleCase{1080, 2340, 1.0f, 1.21875f},
                                           ScaleCase{1536, 2048, 0.0f, 1.4222222f},
                                           ScaleCase{1536, 2048, 0.5f, 1.2316806f},
                                           ScaleCase{1536, 2048, 1.0f, 1.0666667f}));

TEST(CanvasScalerModes, ExpandAndShrinkPickTheSmallerAndTheLargerRatio) {
    const Vector2 ref{1080, 1920};
    // The width ratio is about 1.422 and the height ratio about 1.067. A match of 0 would pick the
    // width, so this result shows that Expand goes by the smaller ratio instead.
    EXPECT_FLOAT_EQ(
        CanvasScaler::ScaleFor({1536, 2048}, ref, CanvasScaler::ScreenMatchMode::Expand, 0),
        2048.0f / 1920.0f);
    EXPECT_FLOAT_EQ(
        CanvasScaler::ScaleFor({1536, 2048}, ref, CanvasScaler::ScreenMatchMode::Shrink, 0),
        1536.0f / 1080.0f);
    // A broken reference never divides by zero.
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({1536, 2048}, {0, 0},
                                           CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f),
                    1.0f);
}

}  // namespace
}  // namespace engine::uitest
