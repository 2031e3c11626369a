#pragma once

// Internal to engine/render: the SDL side of drawing (target, GPU texture cache, clip stack).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class Texture;

struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

// One drawing target at a time: a window's renderer (not owned) or a software renderer on a
// surface of our own. Every GPU object made for a target dies with it.
class RenderDevice {
public:
    static RenderDevice& instance();

    void AttachWindow(SDL_Renderer* renderer);
    bool CreateOffscreen(int width, int height);
    void Detach();

    bool active() const { return renderer_ != nullptr; }
    bool isWindow() const { return renderer_ != nullptr && !owned_; }
    bool isSoftware() const { return software_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The pixels of an offscreen target (null for a window): software passes may work on them.
    SDL_Surface* offscreenSurface() const { return surface_.get(); }

    // Reads the output size and ages the texture cache; call once at the start of a frame.
    void BeginFrame();
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }

    // The texture drawing goes to (null: the output); its size is the current target size.
    void SetTarget(SDL_Texture* target);
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    // The GPU copy of a CPU texture, made or refreshed when its version changed.
    SDL_Texture* Upload(const Texture& texture);
    int cachedTextureCount() const;
    // A texture that can be drawn into, owned by the caller but freed before the target goes.
    SdlTexturePtr CreateTargetTexture(int width, int height);

    void PushClip(Rect targetPixels);
    void PopClip();
    void ResetClip();

private:
    struct CachedTexture {
        SdlTexturePtr texture;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };

    void ReleaseAll();
    void ApplyClip();

    SDL_Renderer* renderer_ = nullptr;
    bool owned_ = false;
    bool software_ = false;
    std::unique_ptr<SDL_Surface, SdlSurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, SdlRendererDeleter> ownedRenderer_;
    std::unordered_map<uint64_t, CachedTexture> cache_;
    std::vector<uint32_t> uploadBuffer_;
    uint64_t frame_ = 0;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine
