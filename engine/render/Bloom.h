#pragma once

// Internal to engine/render: the glow added over bright parts of the world.

#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// A small copy of the world is squared (bright parts stay, dim parts fade), blurred at two
// sizes (a tight and a wide glow) and added over the frame. On a window the world is drawn into
// a texture and every step is a render-target copy; on the offscreen software target the same
// steps run on the target's pixels, which is several times cheaper than the software blitter.
class Bloom {
public:
    // Makes (or keeps) what an output of this size needs; false when bloom cannot run.
    bool Prepare(RenderDevice& device, int width, int height);
    // Where the world is drawn: a texture, or null for the output itself.
    SDL_Texture* worldTarget() const { return world_.get(); }
    // Adds the glow of the world to the output; the output becomes the target.
    void Composite(RenderDevice& device, float intensity);
    void Release();

    // Tests switch the pixel path off to check the texture path on the software target.
    static void SetPixelPathAllowed(bool allowed);

private:
    void CompositeTextures(RenderDevice& device, float gain);
    void CompositePixels(RenderDevice& device, float gain);
    // Gaussian blur of `image` (of the given size) using `spare`; the result ends in `image`.
    void Blur(RenderDevice& device, SDL_Texture* image, SDL_Texture* spare, int width, int height);

    int width_ = 0;
    int height_ = 0;
    int smallWidth_ = 0;
    int smallHeight_ = 0;
    int halvings_ = 0;
    bool failed_ = false;
    bool pixelPath_ = false;
    SdlTexturePtr world_;
    std::vector<SdlTexturePtr> chain_;  // halving steps down to the small size
    SdlTexturePtr ping_;                // the small copy and its blur
    SdlTexturePtr pong_;
    SdlTexturePtr widePing_;  // half of the small copy: the wide, faint part of the glow
    SdlTexturePtr widePong_;
    std::vector<float> small_;  // pixel path: RGB planes of the small copy
    std::vector<float> wide_;
    std::vector<float> scratch_;
    std::vector<float> wideRows_;  // small rows enlarged to the output width
    std::vector<float> rowPeaks_;
};

}  // namespace engine
