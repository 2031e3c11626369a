/*
 * Checks what the canvas really paints, by rendering a small scene offscreen and comparing single
 * pixels or counting lit ones. The tests put their rectangles over the blue background from SetUp
 * and then draw: frames run first so that the scene is up to date, the render follows, and the
 * captured frame comes back as a texture. Positions are given in screen units with y upwards and
 * become target pixels only when a pixel is read. The text tests need a font file on disk and are
 * skipped without it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "UiTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGlow.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

// Draws into a software target a fifth of the screen's size and reads the pixels back.
class CanvasRenderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // 216 x 384 is 1080 x 1920 times 0.2, the factor used in At, so the two must change
        // together. A failed assertion here ends SetUp and keeps the test body from running.
        ASSERT_TRUE(RenderSystem::CreateOffscreenTarget(216, 384));
        // Made first, so that images a test adds to the same canvas come later in the hierarchy
        // and draw over it.
        Image* back = MakeRect("Background", {0, 0}, {0, 0})->gameObject().AddComponent<Image>();
        back->rectTransform().Stretch();
        back->color = Color::blue();
    }
    void TearDown() override {
        // The target goes before the base class clears up, the reverse of the order in SetUp.
        RenderSystem::DetachTarget();
        UiTest::TearDown();
    }
    std::shared_ptr<Texture> Draw() {
        Frames();
        RenderSystem::RenderFrame();
        return RenderSystem::CaptureFrame();
    }
    // Maps a screen point to a pixel. Texture rows count downwards while screen y counts upwards,
    // hence the flip: {300, 300} reads pixel (60, 324).
    static Color At(const Texture& frame, Vector2 screen) {
        return frame.GetPixel(static_cast<int>(screen.x * 0.2f),
                              static_cast<int>((1920.0f - screen.y) * 0.2f));
    }
    // Also points the font library at the directory when the font is there, so a text test has to
    // call this before it draws.
    static bool HasFonts() {
        const auto fonts = std::filesystem::path(NEONHOCKEY_BINARY_DIR) / "data/fonts";
        if (!std::filesystem::exists(fonts / "DejaVuSans.ttf")) return false;
        FontLibrary::SetFontDirectory(fonts.string());
        return true;
    }
    // Four big white letters in the middle of the screen.
    engine::Text* BigLabel(const char* name) {
        auto* label =
            MakeRect(name, {540, 960}, {800, 300})->gameObject().AddComponent<engine::Text>();
        label->text = "HHHH";
        label->fontSize = 200;
        label->alignment = TextAnchor::MiddleCenter;
        return label;
    }
    // Alpha is not compared. The tolerance of 0.02 is about five steps of an 8-bit channel.
    static void ExpectColor(Color actual, Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 0.02f) << actual;
        EXPECT_NEAR(actual.g, expected.g, 0.02f) << actual;
        EXPECT_NEAR(actual.b, expected.b, 0.02f) << actual;
    }
};

TEST_F(CanvasRenderTest, ImagesDrawInHierarchyOrderClippedByTheirMasks) {
    Image* red = MakeRect("Red", {300, 300}, {200, 200})->gameObject().AddComponent<Image>();
    red->color = Color::red();
    RectTransform* viewport = MakeRect("Viewport", {700, 700}, {200, 200});
    viewport->gameObject().AddComponent<RectMask2D>();
    // A child's position counts from its parent's lower left corner: the row spans 700 to 900
    // across, while the viewport ends at 800.
    Image* green = MakeRect("Row", {200, 100}, {200, 100}, &viewport->gameObject())
                       ->gameObject()
                       .AddComponent<Image>();
    green->color = Color::green();
    Image* glow = MakeRect("Glow", {300, 1500}, {200, 200})->gameObject().AddComponent<Image>();
    auto white = Texture::Create(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) white->SetPixel(x, y, Color::white());
    }
    glow->sprite = Sprite::Create(white);
    // Additive blending keeps the blue beneath: {0, 0.5, 0} added to {0, 0, 1} gives {0, 0.5, 1}.
    glow->color = {0.0f, 0.5f, 0.0f, 1.0f};
    glow->material = Material(MaterialLook::AdditiveGlow);

    const auto frame = Draw();
    ASSERT_NE(frame, nullptr);
    ExpectColor(At(*frame, {300, 300}), Color::red());
    ExpectColor(At(*frame, {100, 100}), Color::blue());
    ExpectColor(At(*frame, {750, 700}), Color::green());  // inside the mask
    ExpectColor(At(*frame, {850, 700}), Color::blue());   // the row goes on, the mask cuts it
    ExpectColor(At(*frame, {300, 1500}), {0.0f, 0.5f, 1.0f});

    // The material's colour tints on top of the image's.
    Image* tinted = MakeRect("Tinted", {800, 300}, {100, 100})->gameObject().AddComponent<Image>();
    tinted->material.SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    tinted->color = {1.0f, 0.5f, 1.0f, 1.0f};
    // Channel by channel, {1, 0.5, 1} times {1, 1, 0} is {1, 0.5, 0}. The texture from Draw lives
    // until the end of the statement, long enough for At to return the colour by value.
    ExpectColor(At(*Draw(), {800, 300}), {1.0f, 0.5f, 0.0f});

    // Half faded out by a tint over its colour.
    red->CrossFadeAlpha(0.5f, 0.0f);
    // Half red and half of the blue background; with a duration of zero there is no fade to wait
    // for.
    ExpectColor(At(*Draw(), {300, 300}), {0.5f, 0.0f, 0.5f});
}

TEST_F(CanvasRenderTest, ALaterCanvasDrawsOnTopUnlessItsSortingOrderIsLower) {
    Image* first = MakeRect("First", {540, 960}, {400, 400})->gameObject().AddComponent<Image>();
    first->color = Color::red();
    GameObject* overlay = GameObject::Create("Overlay");
    Canvas* second = overlay->AddComponent<Canvas>();
    Image* top =
        MakeRect("Top", {540, 960}, {200, 200}, overlay)->gameObject().AddComponent<Image>();
    top->color = Color::green();
    ExpectColor(At(*Draw(), {540, 960}), Color::green());
    // This puts the overlay below the first canvas although it still comes later in the hierarchy.
    second->sortingOrder = -1;
    ExpectColor(At(*Draw(), {540, 960}), Color::red());
}

TEST_F(CanvasRenderTest, TextDrawsItsGlyphsInItsRectangle) {
    if (!HasFonts()) GTEST_SKIP() << "no fonts";
    BigLabel("Score");
    const auto frame = Draw();
    int lit = 0;
    for (int y = 0; y < frame->height(); ++y) {
        for (int x = 0; x < frame->width(); ++x) {
            // The blue background has no red, so red above one half marks a glyph pixel.
            if (frame->GetPixel(x, y).r > 0.5f) ++lit;
        }
    }
    EXPECT_GT(lit, 100);
    // Only inside its rectangle (target 28..188 x 162..222), and about its middle.
    for (int y = 0; y < frame->height(); ++y) {
        // The label's 800 x 300 around {540, 960} is 140..940 by 810..1110 on screen; scaled by
        // 0.2 and with y flipped, that gives the target range above.
        for (int x = 0; x < frame->width(); ++x) {
            if (frame->GetPixel(x, y).r <= 0.5f) continue;
            EXPECT_TRUE(x >= 28 && x < 188 && y >= 162 && y < 222) << x << "," << y;
        }
    }
}

// A SpriteGlow beside a label lights the background around its glyphs in the glow's colour;
// switched off, the background stays as it was.
TEST_F(CanvasRenderTest, TextWithASpriteGlowGlowsAroundItsGlyphs) {
    if (!HasFonts()) GTEST_SKIP() << "no fonts";
    engine::Text* label = BigLabel("Title");
    auto* glow = label->gameObject().AddComponent<SpriteGlow>();
    glow->glowColor = Color::green();
    // Background pixels (blue, not glyph-white) that took on green.
    const auto halo = [](const Texture& frame) {
        int lit = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const Color c = frame.GetPixel(x, y);
                // The red limit leaves out the white glyphs, the green limit the bare background.
                if (c.r < 0.3f && c.g > 0.15f) ++lit;
            }
        }
        return lit;
    };
    EXPECT_GT(halo(*Draw()), 100);
    // The same label is drawn again without the effect, so the pixels counted before must have
    // come from the glow.
    glow->SetEnabled(false);
    EXPECT_EQ(halo(*Draw()), 0);
}

}  // namespace
}  // namespace engine::uitest
