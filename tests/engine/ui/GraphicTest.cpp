/*
 * Checks what images and text labels draw by building their meshes and measuring the geometry.
 * Area and Bounds reduce a mesh to numbers, which the image tests hold against shares and
 * rectangles worked out by hand in units about the pivot. The text tests also compare layout
 * pointers and the miss count of TextCache to see when a text is shaped anew. TextCache,
 * FontLibrary and IconGlyphs are reached through static calls, so their state is shared between
 * tests: the text fixture empties the cache first, and the icon test clears what it registered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "UiTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/IconGlyphs.h"
#include "engine/text/TextCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

// Adds half the absolute cross product of two edges for each index triple, so winding makes no
// difference, but triangles that overlap are counted twice.
float Area(const Graphic::Mesh& m) {
    float area = 0.0f;
    // Written as i + 2 < size, since size() - 2 is unsigned and would wrap round for an empty
    // mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector2 a = m.positions[m.indices[i]];
        const Vector2 b = m.positions[m.indices[i + 1]];
        const Vector2 c = m.positions[m.indices[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Smallest rectangle around the positions, whether or not an index uses them. With no positions
// the start values remain and the width and height come out as -2e9, so callers need a mesh that
// has vertices.
Rect Bounds(const Graphic::Mesh& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector2& p : m.positions) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Fill settings with the mesh they must give. Share and bounds are checked together because a
// quarter of the area alone could lie in any corner.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaShare;  // of the 100 x 100 rectangle
    Rect bounds;      // relative to the centre pivot
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FillCase; without it a failing case would be shown as raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, CoversTheFilledShareFromItsOrigin) {
    const FillCase& c = GetParam();
    Image* image =
        MakeRect("profileBar", {540, 960}, {100, 100})->gameObject().AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const Graphic::Mesh mesh = image->BuildMesh();
    EXPECT_NEAR(Area(mesh) / 10000.0f, c.areaShare, 1e-4f);
    // An empty fill has no bounds to compare: Bounds would return its inverted start values.
    if (c.areaShare > 0.0f) ExpectRect(Bounds(mesh), c.bounds, 1e-2f);
}

// From the right, 0.3 of the width covers 50 - 30 = 20 up to 50. Radial origin 0 starts at the
// bottom and 2 at the top; clockwise from the bottom leads to the left, so a quarter is the
// lower-left 50 x 50. An eighth stops at the corner: a triangle of 50 * 50 / 2 = 1250, with the
// quarter's bounds but half its area. At 0.6 the sweep passes the top by 216 - 180 = 36 degrees
// and reaches 50 * tan 36 = 36.327 to the right. Case names become test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 Image::FillMethod::Horizontal,
                 0,
                 true,
                 0.3f,
                 0.3f,
                 {-50, -50, 30, 100}},
        FillCase{"HorizontalFromRight",
                 Image::FillMethod::Horizontal,
                 1,
                 true,
                 0.3f,
                 0.3f,
                 {20, -50, 30, 100}},
        FillCase{"VerticalFromTop",
                 Image::FillMethod::Vertical,
                 1,
                 true,
                 0.25f,
                 0.25f,
                 {-50, 25, 100, 25}},
        FillCase{"EmptyDrawsNothing", Image::FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {}},
        FillCase{"RadialEighth",
                 Image::FillMethod::Radial360,
                 0,
                 true,
                 0.125f,
                 0.125f,
                 {-50, -50, 50, 50}},
        FillCase{"RadialQuarterClockwise",
                 Image::FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 0.25f,
                 {-50, -50, 50, 50}},
        FillCase{"RadialQuarterAnticlockwise",
                 Image::FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 0.25f,
                 {0, -50, 50, 50}},
        FillCase{
            "RadialFromTop", Image::FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0, 0, 50, 50}},
        // Past the top, 36 degrees on: half, plus a triangle of 50 x 50 tan 36.
        FillCase{"RadialPastHalf",
                 Image::FillMethod::Radial360,
                 0,
                 true,
                 0.6f,
                 0.5f + 0.5f * 50.0f * 50.0f * 0.7265425f / 10000.0f,
                 {-50, -50, 86.327f, 100}},
        FillCase{
            "RadialFull", Image::FillMethod::Radial360, 3, true, 1.0f, 1.0f, {-50, -50, 100, 100}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

class ImageTest : public UiTest {};

TEST_F(ImageTest, SlicedKeepsItsBordersAndStretchesTheMiddle) {
    auto texture = Texture::Create(64, 64);
    // The sprite is the 30 x 30 square at (10, 20) from the texture's bottom, at 100 px a unit.
    Image* image = MakeRect("Frame", {540, 960}, {300, 100})->gameObject().AddComponent<Image>();
    image->sprite = Sprite::Create(texture, Rect{10, 20, 30, 30});
    image->type = Image::Type::Sliced;
    image->border = {10, 10, 10, 10};
    const Graphic::Mesh mesh = image->BuildMesh();
    // Three columns by three rows with four vertices for each piece. This is an ASSERT because the
    // lines below index into the vertices.
    ASSERT_EQ(mesh.positions.size(), 9u * 4u);
    // The lower-left corner quad: 10 x 10 canvas units showing the sprite's lower-left 10 px.
    Graphic::Mesh corner;
    // Relies on the lower-left piece being written first, with vertex 0 at its lower left and
    // vertex 2 diagonally opposite.
    corner.positions.assign(mesh.positions.begin(), mesh.positions.begin() + 4);
    ExpectRect(Bounds(corner), {-150, -50, 10, 10});
    EXPECT_NEAR(mesh.uvs[0].x, 10.0f / 64.0f, 1e-5f);
    // v runs down from the texture's top while the sprite's rectangle is measured from the bottom:
    // the lower edge is 1 - 20/64 = 0.6875, and ten pixels higher it is 1 - 30/64 = 0.53125.
    EXPECT_NEAR(mesh.uvs[0].y, 1.0f - 20.0f / 64.0f, 1e-5f);
    EXPECT_NEAR(mesh.uvs[2].x, 20.0f / 64.0f, 1e-5f);
    EXPECT_NEAR(mesh.uvs[2].y, 1.0f - 30.0f / 64.0f, 1e-5f);
    EXPECT_NEAR(Area(mesh), 300.0f * 100.0f, 1e-2f);

    // Borders of 10 leave a middle of 280 x 80 = 22400, so 30000 - 22400 = 7600 remains as the
    // frame.
    image->fillCenter = false;
    EXPECT_NEAR(Area(image->BuildMesh()), 300.0f * 100.0f - 280.0f * 80.0f, 1e-2f);
    // Smaller than its borders: the borders shrink in proportion.
    image->rectTransform().sizeDelta = {10, 100};
    EXPECT_NEAR(Bounds(image->BuildMesh()).width, 10.0f, 1e-4f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    Image* image = MakeRect("Flag", {540, 960}, {300, 100})->gameObject().AddComponent<Image>();
    image->sprite = Sprite::Create(Texture::Create(40, 20), 100.0f);
    image->preserveAspect = true;
    // The sprite is 2:1, so the height of 100 is the limit and the width becomes 200. The spare
    // 100 units are shared out by the pivot: half on each side here, all on the right once the
    // pivot is at the left edge.
    ExpectRect(Bounds(image->BuildMesh()), {-100, -50, 200, 100});
    image->rectTransform().pivot = {0, 0.5f};
    ExpectRect(Bounds(image->BuildMesh()), {0, -50, 200, 100});
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().sizeDelta, Vector2(40, 20));
}

TEST_F(ImageTest, TintsMultiplyAndTheGlowMaterialDrawsAdditively) {
    Image* image = MakeRect("Glow", {540, 960}, {100, 100})->gameObject().AddComponent<Image>();
    image->color = {1, 0.5f, 1, 1};
    // A duration of zero applies the tint at once, with no frame run. The drawn colour is the
    // product by channel, so green is 0.5 * 1 and alpha 1 * 0.5.
    image->CrossFadeColor({0.5f, 1, 1, 0.5f}, 0.0f);
    EXPECT_EQ(image->drawColor(), Color(0.5f, 0.5f, 1, 0.5f));
    EXPECT_EQ(image->blendMode(), BlendMode::Alpha);
    image->material = Material(MaterialLook::AdditiveGlow);
    EXPECT_EQ(image->blendMode(), BlendMode::Additive);

    image->CrossFadeColor(Color::white(), 0.1f);  // fades on real time
    // At 60 frames a second, three frames are 0.05 s, half of the fade; nine in total are 0.15 s,
    // which is past its end.
    Frames(3);
    EXPECT_GT(image->tint().r, 0.5f);
    EXPECT_LT(image->tint().r, 1.0f);
    Frames(6);
    EXPECT_EQ(image->tint(), Color::white());
}

class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const std::filesystem::path fonts =
            std::filesystem::path(NEONHOCKEY_BINARY_DIR) / "data/fonts";
        // Skipping in SetUp also keeps the test body from running, so a build without fonts
        // reports skipped tests, not failures.
        if (!std::filesystem::exists(fonts / "DejaVuSans.ttf"))
            GTEST_SKIP() << "no fonts at " << fonts;
        FontLibrary::SetFontDirectory(fonts.string());
        // Layouts left by an earlier test could otherwise be found again and upset the miss
        // counts.
        TextCache::Clear();
    }
};

TEST_F(TextTest, AnUnchangedTextIsShapedOnce) {
    auto* label =
        MakeRect("playerName", {540, 960}, {600, 100})->gameObject().AddComponent<engine::Text>();
    label->text = "Player 1";
    label->fontSize = 40;
    const auto first = label->layout();
    ASSERT_NE(first, nullptr);
    // Read after the first layout, so the shaping that one needed is already counted and only
    // further misses show.
    const uint64_t misses = TextCache::misses();
    EXPECT_EQ(label->layout(), first);
    label->BuildMesh();
    EXPECT_EQ(TextCache::misses(), misses);
    label->text = "Player 12";
    EXPECT_NE(label->layout(), first);
    // Checked before preferredWidth, so whatever that call asks of the cache stays out of the
    // count.
    EXPECT_EQ(TextCache::misses(), misses + 1);
    EXPECT_GT(label->preferredWidth(), 0.0f);
}

TEST_F(TextTest, AlignmentPlacesTheTextBlockInTheRectangle) {
    auto* label =
        MakeRect("coins", {540, 960}, {600, 200})->gameObject().AddComponent<engine::Text>();
    label->text = "6000";
    label->fontSize = 40;
    label->alignment = TextAnchor::LowerRight;
    const Rect right = Bounds(label->BuildMesh());
    // The rectangle is 600 x 200 about a centred pivot, so its edges lie at 300 and 100 either
    // way.
    EXPECT_NEAR(right.xMax(), 300, 1e-3f);
    EXPECT_NEAR(right.yMin(), -100, 1e-3f);
    label->alignment = TextAnchor::UpperLeft;
    const Rect left = Bounds(label->BuildMesh());
    EXPECT_NEAR(left.xMin(), -300, 1e-3f);
    EXPECT_NEAR(left.yMax(), 100, 1e-3f);
    EXPECT_NEAR(left.width, right.width, 1e-3f);
}

// A count-down number grows five-fold by its transform: its glyphs are drawn at the shown size,
// not stretched, while its block keeps its size in the rectangle's own units.
TEST_F(TextTest, AScaledUpLabelIsDrawnSharpAtItsShownSize) {
    auto* label =
        MakeRect("countDown", {540, 960}, {600, 200})->gameObject().AddComponent<engine::Text>();
    label->text = "3";
    label->fontSize = 60;
    label->alignment = TextAnchor::MiddleCenter;
    const auto plain = label->layout();
    const Rect plainBlock = Bounds(label->BuildMesh());
    ASSERT_NE(plain, nullptr);

    label->transform().SetLocalScale({5.0f, 5.0f, 1.0f});
    const auto grown = label->layout();
    ASSERT_NE(grown, nullptr);
    // The layout is measured at the shown size, so five times the scale needs at least five times
    // the height. The limit of seven leaves room for a drawing somewhat larger than asked.
    EXPECT_GE(grown->height, plain->height * 5);
    EXPECT_LT(grown->height, plain->height * 7);
    const Rect grownBlock = Bounds(label->BuildMesh());
    // The mesh is in the rectangle's units, so the scale has to be divided out again; otherwise
    // the transform would enlarge the block a second time.
    EXPECT_NEAR(grownBlock.height, plainBlock.height, plainBlock.height * 0.05f);

    // Nearby scales of a tween share one drawing.
    label->transform().SetLocalScale({5.1f, 5.1f, 1.0f});
    EXPECT_EQ(label->layout(), grown);
}

// Icon-font characters come from pictures: a text of exactly one registered character shows
// the picture one em tall; anything else is shaped as text.
TEST_F(TextTest, ARegisteredIconCharacterIsDrawnAsItsPicture) {
    IconGlyphs::Register(0xF0566, Texture::Create(64, 32));
    auto* label =
        MakeRect("vibration", {540, 960}, {200, 120})->gameObject().AddComponent<engine::Text>();
    label->fontSize = 80;
    label->alignment = TextAnchor::MiddleCenter;
    label->text = "\xf3\xb0\x95\xa6";  // U+F0566
    const Rect icon = Bounds(label->BuildMesh());
    // One em is the font size, 80, and the 64 x 32 picture is twice as wide as tall, which gives
    // 160.
    EXPECT_NEAR(icon.height, 80.0f, 1e-3f);
    EXPECT_NEAR(icon.width, 160.0f, 1e-3f);  // the picture's proportions
    EXPECT_NEAR(icon.center().x, 0.0f, 1e-3f);

    // The exclamation mark is no hex digit, so it ends the escape; a letter from a to f or a digit
    // here would be read as part of it.
    label->text = "\xf3\xb0\x95\xa6!";
    EXPECT_NE(label->layout(), nullptr);  // shaped as text
    // The registry outlives the test, so the icon is taken out again.
    IconGlyphs::Clear();
}

TEST_F(TextTest, BestFitShrinksALongTextIntoItsRectangle) {
    auto* label =
        MakeRect("title", {540, 960}, {300, 60})->gameObject().AddComponent<engine::Text>();
    label->text = "A rather long caption that needs several lines";
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 8;
    label->resizeTextMaxSize = 60;
    const int size = label->drawnFontSize();
    EXPECT_GE(size, 8);
    // The caption cannot fit a 300 x 60 rectangle at the largest size, so a result of 60 would
    // mean that no fitting took place.
    EXPECT_LT(size, 60);
    const auto l = label->layout();
    ASSERT_NE(l, nullptr);
    EXPECT_LE(l->height, 60);
}

}  // namespace
}  // namespace engine::uitest
