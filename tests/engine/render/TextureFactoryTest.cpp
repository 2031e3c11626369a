/*
 * Checks images computed in code and the property store of Material. The shape suite builds each
 * texture through a stored callable and samples three telling pixels; the derived-image test feeds
 * one disc through halo, blur and outline and probes inside and outside its edge. The material
 * test shows that unset properties read as defaults and that a copy can change without touching
 * its source.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/TextureFactory.h"

namespace engine {
namespace {

struct ShapeCase {
    const char* name;
    // A callable rather than a finished texture, so that the image is made inside the running test
    // and not while the test table is being set up.
    std::function<std::shared_ptr<Texture>()> make;
    int centreAlpha;   // 0..255 at the middle pixel
    int cornerAlpha;   // at pixel (0, 0)
    int midEdgeAlpha;  // at the middle of the left column, where a disc touches the edge
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& c) {
    return out << c.name;
}

class GeneratedShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GeneratedShapes, AreWhiteWithTheirShapeInAlpha) {
    const auto texture = GetParam().make();
    const int w = texture->width();
    const int h = texture->height();
    auto alpha = [&](int x, int y) {
        // Pixels are four bytes each, row after row, with alpha as the fourth. In a 64 wide image,
        // pixel (0, 32) has its alpha at (32 * 64 + 0) * 4 + 3 = 8195.
        return texture->pixels()[(static_cast<size_t>(y) * w + x) * 4 + 3];
    };
    EXPECT_NEAR(alpha(w / 2, h / 2), GetParam().centreAlpha, 8);
    EXPECT_NEAR(alpha(0, 0), GetParam().cornerAlpha, 8);
    EXPECT_NEAR(alpha(0, h / 2), GetParam().midEdgeAlpha, 8);
    // Offset 0 is the red byte. The ring is fully transparent here and must still be white,
    // because shapes differ only in alpha.
    EXPECT_EQ(texture->pixels()[(static_cast<size_t>(h / 2) * w + w / 2) * 4], 255);  // white
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneratedShapes,
    ::testing::Values(
        ShapeCase{"softCircle", [] { return TextureFactory::SoftCircle(64); }, 255, 0, 0},
        ShapeCase{"circle", [] { return TextureFactory::Circle(64); }, 255, 0, 255},
        ShapeCase{"roundedRect", [] { return TextureFactory::RoundedRect(96, 48, 12); }, 255, 0,
                  255},
        ShapeCase{"ring", [] { return TextureFactory::Ring(64, 6); }, 0, 0, 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DerivedImages, HaloAndBlurReachPastTheSourceAndOutlinesHugItsEdge) {
    const auto disc = TextureFactory::Circle(32);
    const PaddedTexture halo = TextureFactory::Halo(*disc, {0, 0, 32, 32}, 4, 0.01f);
    EXPECT_EQ(halo.padding, 8);
    // The padding is added on both sides: 32 + 2 * 8 = 48. The disc therefore begins at x = 8 and
    // row 24 runs through its centre.
    EXPECT_EQ(halo.texture->width(), 48);
    EXPECT_GT(halo.texture->GetPixel(4, 24).a, 0.05f);  // 4 px outside the disc: glowing
    EXPECT_LT(halo.texture->GetPixel(0, 0).a, 0.01f);

    const PaddedTexture blurred = TextureFactory::Blurred(*disc, {0, 0, 32, 32}, 3);
    EXPECT_GT(blurred.texture->GetPixel(4, 24).a, 0.0f);
    // The small slack lets a fully opaque 1.0 pass while still catching a blur that adds up to
    // more than one.
    EXPECT_LT(blurred.texture->GetPixel(24, 24).a, 1.0f + 1e-6f);

    const PaddedTexture outline = TextureFactory::Outline(*disc, {0, 0, 32, 32}, 2);
    const int mid = outline.texture->height() / 2;
    // The column at x = padding is the first one of the source image, where the disc touches its
    // left side.
    EXPECT_GT(outline.texture->GetPixel(outline.padding, mid).a, 0.4f);  // the disc's edge
    EXPECT_LT(outline.texture->GetPixel(outline.texture->width() / 2, mid).a, 0.05f);  // its middle
}

TEST(MaterialProperties, DefaultSensiblyAndCopiesAreIndependent) {
    Material prefab(MaterialLook::AdditiveGlow, "particlesMatPrefab");
    // Asking for an unset property is allowed: colour falls back to white, a float to the value
    // passed in, and a texture to null, while HasProperty still tells that nothing was set.
    EXPECT_FALSE(prefab.HasProperty("_Color"));
    EXPECT_EQ(prefab.GetColor("_Color"), Color::white());
    EXPECT_EQ(prefab.GetFloat("_Intensity", 1.0f), 1.0f);
    EXPECT_EQ(prefab.GetTexture("_MainTex"), nullptr);

    Material copy = prefab;  // the puck's own copy
    // SetColor without a name writes "_Color", as the HasProperty check below confirms.
    copy.SetColor({0, 1, 1, 1});
    copy.SetFloat("_Intensity", 4.0f);
    copy.SetTexture("_MainTex", TextureFactory::SoftCircle(8));
    EXPECT_TRUE(copy.HasProperty("_Color"));
    EXPECT_TRUE(copy.HasProperty("_MainTex"));
    EXPECT_EQ(copy.color(), Color(0, 1, 1, 1));
    // Checked after the copy was written to: storage shared between the two would show the copy's
    // values here.
    EXPECT_FALSE(prefab.HasProperty("_Intensity"));
    EXPECT_EQ(prefab.color(), Color::white());
    EXPECT_EQ(copy.look, MaterialLook::AdditiveGlow);
}

}  // namespace
}  // namespace engine
