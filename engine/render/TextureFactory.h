#pragma once

#include <memory>

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture made from another one, with `padding` transparent pixels added on every side so a
// halo or blur can reach past the source's edges.
struct PaddedTexture {
    std::shared_ptr<Texture> texture;
    int padding = 0;
};

// Generated images: white shapes with anti-aliased alpha (tint them when drawing), and images
// derived from a texture's pixels for glows, blurs and casings. CPU only, headless too.
class TextureFactory {
public:
    // Alpha falls smoothly from 1 at the centre to 0 at the rim: glow dots, particles.
    static std::shared_ptr<Texture> SoftCircle(int size);
    static std::shared_ptr<Texture> Circle(int size);
    static std::shared_ptr<Texture> RoundedRect(int width, int height, int radius);
    static std::shared_ptr<Texture> Ring(int size, int thickness);
    // One shared soft dot, the default particle image.
    static const std::shared_ptr<Texture>& DefaultParticle();

    // `area` is in source pixels with y counted from the TOP row. Colours are kept (blurred
    // with premultiplied alpha).
    static PaddedTexture Blurred(const Texture& source, Rect area, int radius);
    // A white glow from the source's alpha: pixels above alphaThreshold, blurred by radius, its
    // alpha multiplied by gain (so a bright glow takes one pass).
    static PaddedTexture Halo(const Texture& source, Rect area, int radius, float alphaThreshold,
                              float gain = 1.0f);
    // A white band of about `width` pixels along the edge of the source's shape.
    static PaddedTexture Outline(const Texture& source, Rect area, int width);
};

}  // namespace engine
