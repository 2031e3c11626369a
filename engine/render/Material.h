#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

namespace engine {

// The built-in looks a material can have.
//  Plain: alpha blended, tinted by "_Color".
//  AdditiveGlow: added to what is behind, tinted by "_Color", "_Intensity" (1) brightens.
//  FlagWithCasing: the image tinted by "_Color", "_OtherTex" laid over it with opacity "_Blend"
//    (1), and a thin bright casing along the image's edge ("_CasingColor", white).
//  BlurredHighlight: the image over a soft blurred copy of its shape, added in "_Color" times
//    "_Intensity" (1); "_BlurAmount" (0.04) is the blur's reach as a fraction of the image.
enum class MaterialLook { Plain, AdditiveGlow, FlagWithCasing, BlurredHighlight };

// A copyable set of named properties ("_Color", "_MainTex", "_OtherTex", "_Intensity", "_Blend",
// "_BlurAmount") interpreted by its look. A renderer with an image of its own (a sprite) draws
// that image; "_MainTex" is the image of those without one (lines, trails, particles).
class Material {
public:
    Material() = default;
    explicit Material(MaterialLook look, std::string name = {})
        : look(look), name(std::move(name)) {}

    MaterialLook look = MaterialLook::Plain;
    std::string name;

    bool HasProperty(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;  // white when unset
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> value) {
        textures_[property] = std::move(value);
    }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;

    // Convenience for the common "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }

    // Draws a textured quad in this look (corners in target pixels: top-left, top-right,
    // bottom-right, bottom-left; uv as in Graphics::DrawQuad). Does nothing headless.
    void DrawQuad(const Texture* texture, const Vector2 corners[4], Rect uv, Color tint) const;
    // Draws triangles in this look; casings and blurs need a quad, so geometry gets the look's
    // blend, tint, intensity and "_OtherTex" overlay only.
    void DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices,
                      const std::vector<int>& indices) const;
    // How the look blends its main image.
    BlendMode blendMode() const;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
