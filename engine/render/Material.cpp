/*
 * Draws a quad or a triangle list in one of four looks by choosing which Graphics calls to make,
 * with what texture, colour and blend. Properties sit in one map for each value type, and a
 * missing one falls back to a default. Quads can also get an outline or halo from DerivedTextures,
 * whose padding needs the corners grown to match. Geometry is tinted in a shared scratch copy, so
 * the caller's vertices stay as they were.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DerivedTextures.h"

namespace engine {
namespace {

constexpr Rect kWhole{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kMaxIntensity = 8.0f;  // each unit is one more additive pass

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The texture pixels (y from the top) a uv rectangle covers.
Rect PixelArea(const Texture& texture, Rect uv) {
    // Taking the lower edge and the absolute size lets a mirrored uv rectangle work: x = 1 with
    // width = -1 on a 64 pixel texture covers pixels 0 to 64.
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    return {std::min(uv.x, uv.x + uv.width) * w, std::min(uv.y, uv.y + uv.height) * h,
            std::abs(uv.width) * w, std::abs(uv.height) * h};
}

// Intensity above 1 is drawn as extra additive passes: the back end has 8-bit vertex colours.
void AddQuadPasses(const Texture* texture, const Vector2 corners[4], Rect uv, Color color,
                   float intensity) {
    // The clamp also bounds the number of draws. An intensity of 2.5 makes two full passes and one
    // with its alpha halved; 0.4 makes a single pass at 0.4 of the alpha.
    intensity = std::clamp(intensity, 0.0f, kMaxIntensity);
    const int whole = static_cast<int>(intensity);
    for (int i = 0; i < whole; ++i)
        Graphics::DrawQuad(texture, corners, uv, color, BlendMode::Additive);
    const float rest = intensity - static_cast<float>(whole);
    // A remainder under one 8-bit step isn't worth a draw.
    if (rest > 1.0f / 255.0f) {
        // Additive blending multiplies the source by its alpha, so lowering the alpha alone dims
        // this pass.
        color.a *= rest;
        Graphics::DrawQuad(texture, corners, uv, color, BlendMode::Additive);
    }
}

// Each call overwrites the buffer that the last one returned, so a result must be drawn before the
// next is asked for.
std::vector<Vertex2D>& Tinted(const std::vector<Vertex2D>& vertices, Color tint) {
    static std::vector<Vertex2D> scratch;
    scratch = vertices;
    for (Vertex2D& v : scratch) v.color = Mul(v.color, tint);
    return scratch;
}

void DrawTriangles(const Texture* texture, const std::vector<Vertex2D>& v,
                   const std::vector<int>& indices, BlendMode blend) {
    Graphics::DrawGeometry(texture, v.data(), static_cast<int>(v.size()), indices.data(),
                           static_cast<int>(indices.size()), blend);
}

void AddGeometryPasses(const Texture* texture, std::vector<Vertex2D>& v,
                       const std::vector<int>& indices, float intensity) {
    intensity = std::clamp(intensity, 0.0f, kMaxIntensity);
    const int whole = static_cast<int>(intensity);
    for (int i = 0; i < whole; ++i) DrawTriangles(texture, v, indices, BlendMode::Additive);
    const float rest = intensity - static_cast<float>(whole);
    if (rest > 1.0f / 255.0f) {
        // This changes the given vertices in place, so it has to follow the full passes. The
        // callers hand in Tinted's scratch copy, which they don't use again afterwards.
        for (Vertex2D& vertex : v) vertex.color.a *= rest;
        DrawTriangles(texture, v, indices, BlendMode::Additive);
    }
}

}  // namespace

bool Material::HasProperty(const std::string& property) const {
    return colors_.count(property) > 0 || floats_.count(property) > 0 ||
           textures_.count(property) > 0;
}

Color Material::GetColor(const std::string& property) const {
    const auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::white();
}

float Material::GetFloat(const std::string& property, float fallback) const {
    const auto it = floats_.find(property);
    return it != floats_.end() ? it->second : fallback;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    const auto it = textures_.find(property);
    return it != textures_.end() ? it->second : nullptr;
}

BlendMode Material::blendMode() const {
    return look == MaterialLook::AdditiveGlow ? BlendMode::Additive : BlendMode::Alpha;
}

void Material::DrawQuad(const Texture* texture, const Vector2 corners[4], Rect uv,
                        Color tint) const {
    if (!Graphics::active()) return;
    switch (look) {
        case MaterialLook::Plain:
            Graphics::DrawQuad(texture, corners, uv, Mul(tint, color()), BlendMode::Alpha);
            return;
        case MaterialLook::AdditiveGlow:
            AddQuadPasses(texture, corners, uv, Mul(tint, color()), GetFloat("_Intensity", 1.0f));
            return;
        case MaterialLook::FlagWithCasing: {
            Graphics::DrawQuad(texture, corners, uv, Mul(tint, color()), BlendMode::Alpha);
            const auto overlay = GetTexture("_OtherTex");
            // An overlay that is the image itself would only draw the same picture twice.
            if (overlay && overlay.get() != texture) {
                const float blend = std::clamp(GetFloat("_Blend", 1.0f), 0.0f, 1.0f);
                // The overlay takes the caller's tint but not "_Color", and its whole texture is
                // stretched over the quad even when uv picks just a part of the main image.
                Graphics::DrawQuad(overlay.get(), corners, kWhole,
                                   {tint.r, tint.g, tint.b, tint.a * blend}, BlendMode::Alpha);
            }
            // The casing is made from the image's pixels, so without an image there is nothing to
            // outline.
            if (texture == nullptr) return;
            // The outline is 3.5% of the longer side and at least 2 pixels: a side of 200 gives 7,
            // while a side of 40 rounds to 1 and is raised to 2.
            const Rect area = PixelArea(*texture, uv);
            const int width = std::max(
                2, static_cast<int>(std::lround(0.035f * std::max(area.width, area.height))));
            const PaddedTexture& casing =
                DerivedTextures::Get(*texture, area, DerivedTextures::Kind::Outline, width);
            Vector2 grown[4];
            // The derived texture is larger than the image by its padding. Growing the corners by
            // the same share keeps the outline on the image's edge instead of shrinking it to fit.
            DerivedTextures::Expand(corners, area, casing.padding, grown);
            Color casingColor =
                colors_.count("_CasingColor") > 0 ? GetColor("_CasingColor") : Color::white();
            // The casing follows the tint's alpha but not its colour, so it fades along with the
            // image.
            casingColor.a *= tint.a;
            Graphics::DrawQuad(casing.texture.get(), grown, kWhole, casingColor,
                               BlendMode::Additive);
            return;
        }
        case MaterialLook::BlurredHighlight: {
            // The soft copy goes first, so the highlight glows around the image, not over it.
            const float intensity = GetFloat("_Intensity", 1.0f);
            if (texture != nullptr && intensity > 0.0f) {
                const Rect area = PixelArea(*texture, uv);
                const float reach = std::max(0.0f, GetFloat("_BlurAmount", 0.04f));
                // The default reach of 0.04 gives a radius of 16 for a 200 pixel side. A 500 pixel
                // side would give 40 and is held at 32, which limits the blur's size.
                const int radius = std::clamp(
                    static_cast<int>(std::lround(reach * 2.0f * std::max(area.width, area.height))),
                    1, 32);
                // The image's silhouette, blurred: the highlight takes "_Color" alone.
                const PaddedTexture& soft = DerivedTextures::Get(
                    *texture, area, DerivedTextures::Kind::Halo, radius, 0.01f);
                Vector2 grown[4];
                DerivedTextures::Expand(corners, area, soft.padding, grown);
                Color glow = color();
                glow.a *= tint.a;
                AddQuadPasses(soft.texture.get(), grown, kWhole, glow, intensity);
            }
            // The image takes the tint alone, since "_Color" belongs to the highlight in this
            // look.
            Graphics::DrawQuad(texture, corners, uv, tint, BlendMode::Alpha);
            return;
        }
    }
}

void Material::DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices,
                            const std::vector<int>& indices) const {
    if (!Graphics::active() || vertices.empty()) return;
    switch (look) {
        case MaterialLook::Plain:
            DrawTriangles(texture, Tinted(vertices, color()), indices, BlendMode::Alpha);
            return;
        case MaterialLook::AdditiveGlow:
            AddGeometryPasses(texture, Tinted(vertices, color()), indices,
                              GetFloat("_Intensity", 1.0f));
            return;
        case MaterialLook::FlagWithCasing: {
            DrawTriangles(texture, Tinted(vertices, color()), indices, BlendMode::Alpha);
            const auto overlay = GetTexture("_OtherTex");
            if (!overlay || overlay.get() == texture) return;
            const float blend = std::clamp(GetFloat("_Blend", 1.0f), 0.0f, 1.0f);
            // Refilling the scratch buffer is fine here because the main triangles have already
            // been submitted. The overlay keeps the vertices' own colours, faded by "_Blend".
            DrawTriangles(overlay.get(), Tinted(vertices, {1.0f, 1.0f, 1.0f, blend}), indices,
                          BlendMode::Alpha);
            return;
        }
        case MaterialLook::BlurredHighlight: {
            DrawTriangles(texture, vertices, indices, BlendMode::Alpha);
            const float intensity = GetFloat("_Intensity", 1.0f);
            // With no halo for geometry, the image is added over itself in "_Color"; an intensity
            // of 0 leaves just the plain draw.
            if (intensity > 0.0f)
                AddGeometryPasses(texture, Tinted(vertices, color()), indices, intensity);
            return;
        }
    }
}

}  // namespace engine
