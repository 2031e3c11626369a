#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"
#include "game/art/Paint.h"
#include "game/art/Shape.h"

namespace game {

// A CPU raster for generated art: premultiplied float RGBA, pixel (0, 0) at the top left,
// pixel centres at +0.5. Light adds up past 1 and is tone-mapped (hot spots turn white)
// when the canvas becomes a texture.
class Canvas2D {
public:
    enum class Blend { Over, Add, Erase };

    Canvas2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied r, g, b, a of a pixel (no bounds check).
    float* at(int x, int y) { return &px_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    const float* at(int x, int y) const { return &px_[(static_cast<size_t>(y) * width_ + x) * 4]; }

    void Clear(engine::Color c = engine::Color::clear());

    void Fill(const Shape& shape, const Paint& paint, Blend blend = Blend::Over);
    // Scan-converted even-odd polygon fill: same result as Fill(Shape::Polygons(...)) but its
    // cost does not grow with the edge count per pixel, for large shapes such as table masks.
    void FillPolygon(const std::vector<std::vector<engine::Vector2>>& contours, engine::Color color,
                     Blend blend = Blend::Over);
    void Stroke(const Shape& shape, float width, const Paint& paint, Blend blend = Blend::Over);
    // A neon tube along the shape's curve: a core that turns white-hot towards its middle,
    // plus a soft halo of `reach` pixels, added as light.
    void Glow(const Shape& shape, float width, engine::Color color, float reach,
              float strength = 1.0f, float whiteHot = 0.65f);
    // A filled shape that glows: its inside in `color`, the halo outside it.
    void GlowFill(const Shape& shape, engine::Color color, float reach, float strength = 1.0f);
    // Only the soft light around (and under) a shape, no crisp core.
    void Halo(const Shape& shape, engine::Color color, float reach, float strength = 1.0f);

    // Gaussian-like blur (three box passes) of the whole canvas.
    void Blur(float radius);
    // Adds a blurred, brightened copy of the picture to itself, computed at 1/downscale size.
    void Bloom(float radius, float strength, int downscale = 2);
    // Draws another canvas into dst (canvas pixels), bilinear, with an opacity.
    void Draw(const Canvas2D& source, engine::Rect dst, Blend blend = Blend::Over,
              float opacity = 1.0f);
    // Calls shade(x, y, pixel) for every pixel: custom per-pixel painting.
    void Shade(const std::function<void(int x, int y, float* rgba)>& shade);
    // Scatters round glints: `count` of them, radii in [minRadius, maxRadius].
    void Stars(int count, uint32_t seed, float minRadius, float maxRadius, engine::Color color,
               bool wrapVertically = false);
    // Multiplies every pixel (alpha too) by factor.
    void Scale(float factor);

    // Straight-alpha RGBA8 texture; light past 1 bleeds into white.
    std::shared_ptr<engine::Texture> ToTexture(const std::string& name) const;
    static Canvas2D FromTexture(const engine::Texture& texture);

private:
    template <class Coverage>
    void Rasterise(const Shape& shape, float reach, const Paint& paint, Blend blend, Coverage cov);
    void Put(float* p, engine::Color c, float coverage, Blend blend) const;

    int width_;
    int height_;
    std::vector<float> px_;
};

}  // namespace game
