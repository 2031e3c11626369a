/*
 * Renders small scenes into an offscreen target and compares single pixels with colours worked out
 * beforehand, from draw order and placement to materials, masks, lines, bloom, overlays and
 * screenshots. A test builds its scene, often from the fixture's quads, and reads back a pixel or
 * a whole frame; a new read shows what changed since the last, so several tests compare before and
 * after. The usual target is 64 x 64 pixels with 6.4 pixels to a world unit, which puts world (0,
 * 0) at the middle, (32, 32), with row 0 at the top.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Bloom.h"
#include "engine/render/DerivedTextures.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/SpriteMask.h"
#include "tests/engine/core/LoggedLines.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using testing::ExpectColor;
using testing::OffscreenTest;
using testing::Solid;

// ---- draw order ------------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    // Index i in both arrays belongs to the i-th quad made: red, then green, then blue.
    int layer[3];
    int order[3];
    int top;  // 0 red, 1 green, 2 blue
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c) {
    return out << c.name;
}

class DrawOrder : public OffscreenTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, LayerThenOrderThenHierarchyDecidesWhatIsOnTop) {
    const OrderCase& c = GetParam();
    const Color colors[3] = {Color::red(), Color::green(), Color::blue()};
    for (int i = 0; i < 3; ++i) {
        // Each quad sits 0.3 units, about 2 pixels, further right than the one before, and all
        // three still cover the centre pixel that is read.
        SpriteRenderer* q = Quad("quad", colors[i], {0.3f * static_cast<float>(i), 0, 0});
        q->sortingLayer = c.layer[i];
        q->sortingOrder = c.order[i];
    }
    ExpectColor(Pixel(32, 32), colors[c.top]);
}

// The higher layer wins, then the higher order, then the later object in the hierarchy. In
// sameLayerOrderDecides blue has order 7 but sits in layer 0, so red and green in layer 3 cover
// it, and red's order 1 beats green's 0. In negativeOrderGoesBehind blue falls back at -1, and
// green, the later of the two left at 0, is on top.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(OrderCase{"hierarchyAlone", {0, 0, 0}, {0, 0, 0}, 2},
                      OrderCase{"orderBeatsHierarchy", {0, 0, 0}, {2, 1, 0}, 0},
                      OrderCase{"layerBeatsOrder", {1, 0, 0}, {0, 5, 9}, 0},
                      OrderCase{"sameLayerOrderDecides", {3, 3, 0}, {1, 0, 7}, 0},
                      OrderCase{"negativeOrderGoesBehind", {0, 0, 0}, {0, 0, -1}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenTest, HierarchyOrderIsPreOrderNotCreationOrder) {
    SpriteRenderer* a = Quad("A", Color::red(), {0, 0, 0});
    SpriteRenderer* b = Quad("B", Color::green(), {0, 0, 0});
    // As a child of A it comes directly after A and before A's sibling B: the order is A, C, B,
    // and green covers the others.
    Quad("C", Color::blue(), {0, 0, 0}, {2, 2}, &a->transform());  // made last, drawn second
    ExpectColor(Pixel(32, 32), Color::green());
    b->transform().SetAsFirstSibling();  // B, A, C
    ExpectColor(Pixel(32, 32), Color::blue());
}

struct SkipCase {
    const char* name;
    void (*hide)(SpriteRenderer& top);
};

std::ostream& operator<<(std::ostream& out, const SkipCase& c) {
    return out << c.name;
}

class SkippedRenderers : public OffscreenTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkippedRenderers, AreNotDrawn) {
    Quad("under", Color::green(), {0, 0, 0});
    SpriteRenderer* top = Quad("over", Color::red(), {0, 0, 0});
    // Shows that the red quad covers the pixel to begin with; without this, a quad that was never
    // drawn would pass as hidden.
    ExpectColor(Pixel(32, 32), Color::red());
    GetParam().hide(*top);
    ExpectColor(Pixel(32, 32), Color::green());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkippedRenderers,
    ::testing::Values(
        SkipCase{"disabledRenderer", [](SpriteRenderer& r) { r.SetEnabled(false); }},
        SkipCase{"inactiveObject", [](SpriteRenderer& r) { r.gameObject().SetActive(false); }},
        SkipCase{"inactiveParent",
                 [](SpriteRenderer& r) {
                     GameObject* parent = GameObject::Create("parent");
                     r.transform().SetParent(&parent->transform());
                     // The renderer and its own object stay switched on; an inactive ancestor
                     // alone must be enough to hide them.
                     parent->SetActive(false);
                 }},
        SkipCase{"destroyedThisFrame", [](SpriteRenderer& r) { Destroy(&r.gameObject()); }},
        SkipCase{"noSprite", [](SpriteRenderer& r) { r.sprite = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenTest, TemplatesAreNeverDrawnButTheirCopiesAre) {
    Quad("under", Color::green(), {0, 0, 0});
    GameObject* prefab = SceneManager::GetActiveScene().CreateTemplate("prefab");
    // The sprite is one unit wide and doubled here, enough to cover the centre, so the green read
    // next means the template was skipped and not that it missed the pixel.
    prefab->transform().SetLocalScale({2, 2, 1});
    auto* r = prefab->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(White(), 4.0f);
    r->color = Color::red();
    ExpectColor(Pixel(32, 32), Color::green());
    Instantiate(prefab);
    ExpectColor(Pixel(32, 32), Color::red());
}

// ---- world to target mapping ------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    Vector3 cameraPosition;
    Vector3 spritePosition;
    Vector2 pivot;
    float rotation;
    int litX, litY;    // target pixel inside the sprite
    int darkX, darkY;  // target pixel outside it (where a wrong flip or pivot would draw)
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& c) {
    return out << c.name;
}

class Placement : public OffscreenTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, SpritesLandWhereTheCameraSeesThem) {
    const PlacementCase& c = GetParam();
    camera->transform().SetPosition(c.cameraPosition);
    SpriteRenderer* q = Quad("q", Color::white(), c.spritePosition, {1, 1});
    // Replaces the sprite that Quad made, since the case brings its own pivot. It is one unit
    // square, 4 pixels at 4 per unit, before the scale stretches it.
    q->sprite = Sprite::Create(White(), Rect(0, 0, 4, 4), c.pivot, 4.0f);
    q->transform().SetLocalScale({2.0f, 0.5f, 1.0f});  // 12.8 x 3.2 target pixels
    q->transform().SetLocalEulerAngles({0, 0, c.rotation});
    const auto frame = Frame();
    ExpectColor(frame->GetPixel(c.litX, c.litY), Color::white());
    ExpectColor(frame->GetPixel(c.darkX, c.darkY), Color::black());
}

// In pivotAtLowerLeft the sprite covers columns 32 to 44.8 and rows 28.8 to 32, so column 24 stays
// dark; a pivot at the right edge would light it. In quarterTurnStandsUp it covers columns 30.4 to
// 33.6 and rows 25.6 to 38.4: (32, 27) is lit, while (27, 32), which the unturned sprite would
// cover, is dark.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // World (2, 1) is 12.8 px right of and 6.4 px ABOVE the centre: target row 25.6.
        PlacementCase{
            "upIsTowardsRowZero", {0, 0, -10}, {2, 1, 0}, {0.5f, 0.5f}, 0, 44, 25, 44, 38},
        PlacementCase{
            "cameraMovesTheView", {2, 1, -10}, {2, 1, 0}, {0.5f, 0.5f}, 0, 32, 32, 44, 25},
        PlacementCase{"pivotAtLowerLeft", {0, 0, -10}, {0, 0, 0}, {0, 0}, 0, 40, 30, 24, 30},
        PlacementCase{
            "quarterTurnStandsUp", {0, 0, -10}, {0, 0, 0}, {0.5f, 0.5f}, 90, 32, 27, 27, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenTest, FlipsMirrorTheImageAboutThePivot) {
    auto texture = Texture::Create(4, 4, "halves");
    // Point sampling keeps the border between the halves sharp instead of mixing red and blue
    // around it.
    texture->filterMode = FilterMode::Point;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x < 2 ? Color::red() : Color::blue());
    SpriteRenderer* q = Quad("q", Color::white(), {0, 0, 0}, {4, 4});
    q->sprite = Sprite::Create(texture, 4.0f);  // 1 unit, scaled to 4: 25.6 pixels
    auto frame = Frame();
    // The sprite covers columns 19.2 to 44.8, so 24 is in its left half and 40 in its right. The
    // pivot is in the middle, so a flip swaps the colours and leaves the outline where it was.
    ExpectColor(frame->GetPixel(24, 32), Color::red());
    ExpectColor(frame->GetPixel(40, 32), Color::blue());
    q->flipX = true;
    frame = Frame();
    ExpectColor(frame->GetPixel(24, 32), Color::blue());
    ExpectColor(frame->GetPixel(40, 32), Color::red());
}

TEST_F(OffscreenTest, ClearsWithTheMainCameraBackground) {
    camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
    ExpectColor(Pixel(3, 60), {0.2f, 0.4f, 0.6f, 1.0f});
}

// ---- blending and materials -------------------------------------------------------------------

struct BlendCase {
    const char* name;
    MaterialLook look;
    float intensity;  // negative: unset
    float expectedRed;
};

std::ostream& operator<<(std::ostream& out, const BlendCase& c) {
    return out << c.name;
}

class Blending : public OffscreenTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blending, AdditiveLooksBrightenWhatIsBehind) {
    const BlendCase& c = GetParam();
    Quad("base", {0.25f, 0, 0, 1}, {0, 0, 0});
    SpriteRenderer* top = Quad("top", {0.25f, 0, 0, 1}, {0, 0, 0});
    top->material = Material(c.look);
    // A negative value leaves _Intensity untouched, so glowAdds checks the material's own default,
    // which must act like 1: 0.25 + 0.25 = 0.5.
    if (c.intensity >= 0.0f) top->material.SetFloat("_Intensity", c.intensity);
    EXPECT_NEAR(Pixel(32, 32).r, c.expectedRed, 3.0f / 255.0f);
}

// The additive look gives base + top * intensity: 0.25 + 0.25 * 2 = 0.75, and 0.25 + 0.25 * 0.5 =
// 0.375. The plain look and a zero intensity both end at 0.25, the first because the top quad
// replaces the base, the second because it adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    ::testing::Values(BlendCase{"plainCovers", MaterialLook::Plain, -1, 0.25f},
                      BlendCase{"glowAdds", MaterialLook::AdditiveGlow, -1, 0.5f},
                      BlendCase{"intensityTwoAddsTwice", MaterialLook::AdditiveGlow, 2, 0.75f},
                      BlendCase{"halfIntensityAddsHalf", MaterialLook::AdditiveGlow, 0.5f, 0.375f},
                      BlendCase{"zeroIntensityAddsNothing", MaterialLook::AdditiveGlow, 0, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenTest, MaterialColourTintsTheRendererColour) {
    SpriteRenderer* q = Quad("q", {1, 1, 1, 1}, {0, 0, 0});
    q->color = {1.0f, 0.5f, 1.0f, 1.0f};
    // The colours multiply channel by channel: red 1 * 0.5, green 0.5 * 1, blue 1 * 0. Red is
    // halved by the material and green by the renderer, so dropping either factor would show.
    q->material.SetColor({0.5f, 1.0f, 0.0f, 1.0f});
    ExpectColor(Pixel(32, 32), {0.5f, 0.5f, 0.0f, 1.0f});
}

struct FlagCase {
    const char* name;
    bool overlay;
    float blend;
    Color centre;
};

std::ostream& operator<<(std::ostream& out, const FlagCase& c) {
    return out << c.name;
}

class FlagLook : public OffscreenTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagLook, LaysTheOverlayOverTheImageAndCasesItsEdge) {
    const FlagCase& c = GetParam();
    SpriteRenderer* q = Quad("flag", Color::white(), {0, 0, 0}, {4, 4});
    q->sprite = Sprite::Create(Solid(Color::red(), 32), 32.0f);  // 4 units: 25.6 pixels wide
    q->material = Material(MaterialLook::FlagWithCasing);
    // Left unset for imageOnly, where a blend of 1 must still show the red image: without a
    // texture there is no overlay to blend in.
    if (c.overlay) q->material.SetTexture("_OtherTex", Solid(Color::blue(), 8));
    q->material.SetFloat("_Blend", c.blend);
    const auto frame = Frame();
    ExpectColor(frame->GetPixel(32, 32), c.centre, 4.0f / 255.0f);
    // The casing is a bright band along the edge (pixels 19..44): green appears only there.
    const Color edge = frame->GetPixel(19, 32);
    // Neither the red image nor the blue overlay has any green, so green here has to come from the
    // casing.
    EXPECT_GT(edge.g, 0.3f) << edge;
    EXPECT_LT(frame->GetPixel(10, 32).g, 0.05f);  // well outside: nothing
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlagLook,
    ::testing::Values(FlagCase{"imageOnly", false, 1, Color::red()},
                      FlagCase{"overlayAtFullBlend", true, 1, Color::blue()},
                      FlagCase{"overlayAtZeroBlend", true, 0, Color::red()},
                      FlagCase{"overlayHalfBlended", true, 0.5f, {0.5f, 0, 0.5f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenTest, BlurredHighlightSpreadsAColouredGlowPastTheImage) {
    SpriteRenderer* q = Quad("q", Color::white(), {0, 0, 0}, {3, 3});
    q->sprite = Sprite::Create(Solid(Color::white(), 32), 32.0f);
    q->material = Material(MaterialLook::BlurredHighlight);
    q->material.SetColor({0, 1, 1, 1});
    q->material.SetFloat("_BlurAmount", 0.1f);
    // The same pixel is read twice, first with the intensity at zero, so the later brightness can
    // be put down to the highlight and not to the sprite's own edge.
    q->material.SetFloat("_Intensity", 0.0f);
    EXPECT_LT(Pixel(32, 20).g, 0.02f);  // 2.5 px above the image: dark without a highlight
    q->material.SetFloat("_Intensity", 2.0f);
    const Color near = Pixel(32, 20);
    EXPECT_GT(near.g, 0.1f) << near;
    EXPECT_LT(near.r, 0.02f) << near;  // the highlight has the material's cyan
}

TEST_F(OffscreenTest, SpriteGlowDrawsACachedHaloInItsColourBehindTheSprite) {
    SpriteRenderer* q = Quad("q", Color::red(), {0, 0, 0}, {1, 1});
    q->sprite = Sprite::Create(Solid(Color::white(), 32), 16.0f);  // 2 units: 12.8 pixels
    EXPECT_LT(Pixel(32, 22).g, 0.02f);                             // 3 px above the 12.8 px sprite
    auto* glow = q->gameObject().AddComponent<SpriteGlow>();
    glow->glowColor = Color::green();
    glow->outlineWidth = 8;
    const auto frame = Frame();
    EXPECT_GT(frame->GetPixel(32, 22).g, 0.15f);
    ExpectColor(frame->GetPixel(32, 32), Color::red());  // the sprite is drawn over its halo
    // Counted after the first frame with the glow, once the halo image exists; two more frames
    // must reuse it and leave the count alone.
    const int images = DerivedTextures::count();
    Frame();
    Frame();
    EXPECT_EQ(DerivedTextures::count(), images);  // made once
}

// ---- masks ---------------------------------------------------------------------------------

struct MaskCase {
    const char* name;
    SpriteMaskInteraction interaction;
    bool withMask;
    bool leftLit;
    bool rightLit;
};

std::ostream& operator<<(std::ostream& out, const MaskCase& c) {
    return out << c.name;
}

class Masking : public OffscreenTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(Masking, MasksLimitWhereInteractingSpritesShow) {
    const MaskCase& c = GetParam();
    if (c.withMask) {
        GameObject* m = GameObject::Create("mask");
        // Five units wide around x = -2.5, the mask spans world x from -5 to 0, which is target
        // columns 0 to 32. Column 16 is inside it and column 48 outside.
        m->transform().SetPosition({-2.5f, 0, 0});
        m->transform().SetLocalScale({5, 10, 1});  // the left half of the view
        m->AddComponent<SpriteMask>()->sprite = Sprite::Create(White(), 4.0f);
    }
    SpriteRenderer* q = Quad("table", Color::white(), {0, 0, 0}, {10, 10});
    q->maskInteraction = c.interaction;
    const auto frame = Frame();
    ExpectColor(frame->GetPixel(16, 32), c.leftLit ? Color::white() : Color::black());
    ExpectColor(frame->GetPixel(48, 32), c.rightLit ? Color::white() : Color::black());
}

// With no mask in the scene, VisibleInsideMask has nothing to be inside of and shows nowhere,
// while VisibleOutsideMask shows on both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, Masking,
    ::testing::Values(
        MaskCase{"noInteraction", SpriteMaskInteraction::None, true, true, true},
        MaskCase{"inside", SpriteMaskInteraction::VisibleInsideMask, true, true, false},
        MaskCase{"outside", SpriteMaskInteraction::VisibleOutsideMask, true, false, true},
        MaskCase{"insideWithoutMask", SpriteMaskInteraction::VisibleInsideMask, false, false,
                 false},
        MaskCase{"outsideWithoutMask", SpriteMaskInteraction::VisibleOutsideMask, false, true,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- lines ---------------------------------------------------------------------------------

TEST_F(OffscreenTest, LinesBlendTheirColoursAlongTheirLength) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->positions = {{-4, 0, 0}, {4, 0, 0}};
    line->startWidth = line->endWidth = 1.0f;
    line->startColor = Color::red();
    line->endColor = Color::blue();
    const auto frame = Frame();
    // The line runs from column 6.4 to 57.6, so columns 8 and 56 lie about 4% and 98% along it;
    // the loose limits leave room for the small share of the other end's colour.
    const Color left = frame->GetPixel(8, 32);
    const Color right = frame->GetPixel(56, 32);
    EXPECT_GT(left.r, 0.8f);
    EXPECT_LT(left.b, 0.3f);
    EXPECT_GT(right.b, 0.8f);
    EXPECT_LT(right.r, 0.3f);
    ExpectColor(frame->GetPixel(32, 22), Color::black());  // 1.5 units above: off the line
}

TEST_F(OffscreenTest, LoopedLocalLinesCloseAndFollowTheirTransform) {
    GameObject* o = GameObject::Create("square");
    o->transform().SetPosition({1, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    // Local positions move with the transform: the corners at x -3 and 3 appear at world -2 and 4,
    // which are columns 19.2 and 57.6.
    line->useWorldSpace = false;
    // Four corners in a row make three sides; the loop adds the fourth, from the last corner back
    // to the first, which is the left edge checked below.
    line->loop = true;
    line->positions = {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}};
    line->startWidth = line->endWidth = 0.5f;
    const auto frame = Frame();
    ExpectColor(frame->GetPixel(19, 32), Color::white());  // left edge at world x = -2 (closing)
    ExpectColor(frame->GetPixel(57, 32), Color::white());  // right edge at world x = 4
    ExpectColor(frame->GetPixel(38, 32), Color::black());  // the inside
}

TEST_F(OffscreenTest, AdditiveLinesAddToWhatIsBehind) {
    Quad("base", {0.3f, 0, 0, 1}, {0, 0, 0}, {10, 10});
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->positions = {{-4, 0, 0}, {4, 0, 0}};
    line->startWidth = line->endWidth = 1.0f;
    line->startColor = line->endColor = {0.3f, 0, 0, 1};
    line->additive = true;
    // Line and base add up to 0.3 + 0.3; a line that covered the quad would read 0.3.
    EXPECT_NEAR(Pixel(32, 32).r, 0.6f, 3.0f / 255.0f);
}

// ---- bloom ---------------------------------------------------------------------------------

class BloomTest : public OffscreenTest, public ::testing::WithParamInterface<bool> {
protected:
    BloomTest() : OffscreenTest(128) {}
    void TearDown() override {
        // The switch belongs to the whole process and one of the two runs turns it off, so it goes
        // back on before other tests draw.
        Bloom::SetPixelPathAllowed(true);
        OffscreenTest::TearDown();
    }
};

TEST_P(BloomTest, AddsAGlowAroundBrightSpritesOnly) {
    // The parameter chooses between the pixel path and the texture path, and both have to meet the
    // same limits.
    Bloom::SetPixelPathAllowed(GetParam());
    camera->orthographicSize = 10.0f;  // 6.4 target pixels per unit at 128 x 128
    Quad("bright", Color::white(), {0, 0, 0}, {1.5f, 1.5f});
    // Lands around pixel (19, 19), far from the bright quad, and at 0.05 is too dark to give off a
    // glow of its own.
    Quad("dim", {0.05f, 0.05f, 0.05f, 1}, {-7, 7, 0}, {1.5f, 1.5f});
    const auto plain = Frame();
    RenderSystem::SetBloomEnabled(true);
    const auto bloomed = Frame();
    ExpectColor(plain->GetPixel(64, 74), Color::black());
    EXPECT_GT(bloomed->GetPixel(64, 74).r, 0.08f);           // 5 px past the bright sprite's edge
    ExpectColor(bloomed->GetPixel(64, 64), Color::white());  // the sprite itself
    ExpectColor(bloomed->GetPixel(19, 19 + 12), Color::black(), 1.5f / 255.0f);  // near the dim one
    ExpectColor(bloomed->GetPixel(120, 120), Color::black(), 1.5f / 255.0f);
    RenderSystem::SetBloomIntensity(3.0f);
    // Compared with the frame made at the earlier intensity, so no exact brightness has to be
    // known.
    EXPECT_GT(Frame()->GetPixel(64, 74).r, bloomed->GetPixel(64, 74).r);
}

INSTANTIATE_TEST_SUITE_P(Paths, BloomTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "pixels" : "textures"; });

// ---- textures, screenshots ------------------------------------------------------------------

TEST_F(OffscreenTest, ChangedTexturesAreUploadedAgainAfterApply) {
    auto texture = Solid(Color::white());
    SpriteRenderer* q = Quad("q", Color::white(), {0, 0, 0});
    q->sprite = Sprite::Create(texture, 4.0f);
    ExpectColor(Pixel(32, 32), Color::white());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color::green());
    ExpectColor(Pixel(32, 32), Color::white());  // the GPU copy stands until Apply
    texture->Apply();
    ExpectColor(Pixel(32, 32), Color::green());
}

TEST_F(OffscreenTest, TextureCopiesDieWithTheirTarget) {
    Quad("q", Color::white(), {0, 0, 0});
    Frame();
    EXPECT_GT(RenderSystem::cachedTextureCount(), 0);
    // The new target takes the place of the fixture's, and the uploaded copies go with the old
    // one, so the count drops to zero at once. The textures themselves live on, and the next frame
    // uploads them again.
    ASSERT_TRUE(RenderSystem::CreateOffscreenTarget(32, 32));
    EXPECT_EQ(RenderSystem::cachedTextureCount(), 0);
    Frame();
    EXPECT_GT(RenderSystem::cachedTextureCount(), 0);
    RenderSystem::DetachTarget();
    EXPECT_EQ(RenderSystem::cachedTextureCount(), 0);
    EXPECT_FALSE(RenderSystem::hasTarget());
}

TEST_F(OffscreenTest, OverlaysDrawAfterTheWorldInTheirOrder) {
    Quad("world", Color::red(), {0, 0, 0}, {10, 10});
    std::vector<int> calls;
    // Registered first but with the higher number, so the call order checked below follows the
    // number and not the order of registration.
    const auto late = RenderSystem::AddOverlay(5, [&] {
        calls.push_back(5);
        Graphics::FillRect({0, 0, 32, 64}, Color::blue());
    });
    const auto early = RenderSystem::AddOverlay(1, [&] {
        calls.push_back(1);
        Graphics::FillRect({0, 0, 64, 64}, Color::green());
    });
    const auto frame = Frame();
    EXPECT_EQ(calls, (std::vector<int>{1, 5}));
    ExpectColor(frame->GetPixel(10, 32), Color::blue());
    ExpectColor(frame->GetPixel(50, 32), Color::green());
    // The callbacks hold a reference to the local calls, so they must be removed before the test
    // function returns.
    RenderSystem::RemoveOverlay(late);
    RenderSystem::RemoveOverlay(early);
    ExpectColor(Pixel(50, 32), Color::red());
}

class ScreenshotTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // The process id and test name keep apart runs that share the temp directory, since
        // TearDown deletes this directory with everything in it.
        dir = std::filesystem::temp_directory_path() /
              ("neonhockey-render-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        OffscreenTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(ScreenshotTest, WritesAPngOfTheFrame) {
    Quad("q", Color::green(), {0, 0, 0});
    RenderSystem::RenderFrame();
    const auto path = dir / "frame.png";
    ASSERT_TRUE(RenderSystem::Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration. The bytes are unsigned because a negative char would spoil the shifts
    // below.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // Stops on a short file, because the checks below index up to byte 23.
    ASSERT_GT(bytes.size(), 60u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    // IHDR: width and height, big-endian, right after the chunk header.
    EXPECT_EQ((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19], 64);
    // The 8 signature bytes, a 4-byte chunk length and the 4 letters of the chunk type come first,
    // so the width starts at byte 16 and the height at byte 20; the bytes 0, 0, 0, 64 read as 64.
    EXPECT_EQ((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23], 64);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsReportedNotClaimed) {
    const auto path = dir / "missing" / "frame.png";
    // Has to exist before the call to catch the line it logs. The directory in the path was not
    // created, so the file cannot be opened.
    LogCapture log;
    EXPECT_FALSE(RenderSystem::Screenshot(path.string()));
    EXPECT_EQ(Logged(log, LogLevel::Error, path.string()), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace engine
