/*
 * Keeps the one SDL target that drawing goes to, together with the textures uploaded for it and a
 * stack of clip rectangles. Attaching a window or creating an offscreen surface first detaches the
 * old target, then runs BeginFrame so that the sizes are valid at once. Uploads are cached by
 * texture id and redone when the version differs, while BeginFrame ages out entries that drawing
 * no longer asks for. Clip rectangles are in pixels of the current target, so switching the target
 * empties the stack.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Copies unused this long are freed: textures made once (a goal effect) must not pile up.
constexpr uint64_t kUnusedFramesBeforeFree = 600;

}  // namespace

RenderDevice& RenderDevice::instance() {
    // Never destroyed: SDL objects must not be freed by static destructors after SDL_Quit.
    static RenderDevice* device = new RenderDevice();
    return *device;
}

// Passing null just leaves the device detached. If SDL cannot report on the renderer, it counts as
// not software.
void RenderDevice::AttachWindow(SDL_Renderer* renderer) {
    Detach();
    if (renderer == nullptr) return;
    renderer_ = renderer;
    owned_ = false;
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    BeginFrame();
}

bool RenderDevice::CreateOffscreen(int width, int height) {
    Detach();
    if (width <= 0 || height <= 0) {
        Log::Error("offscreen target: invalid size ", width, "x", height);
        return false;
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        Log::Error("offscreen target: no surface of ", width, "x", height, ": ", SDL_GetError());
        return false;
    }
    ownedRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!ownedRenderer_) {
        Log::Error("offscreen target: no software renderer: ", SDL_GetError());
        // Drops the surface too, so that a failed call leaves the device fully detached.
        surface_.reset();
        return false;
    }
    renderer_ = ownedRenderer_.get();
    owned_ = true;
    software_ = true;
    BeginFrame();
    return true;
}

// Textures have to go before the renderer that made them, and the software renderer before the
// surface it draws on. A window's renderer is only forgotten here, since it is not owned.
void RenderDevice::Detach() {
    ReleaseAll();
    ownedRenderer_.reset();
    surface_.reset();
    renderer_ = nullptr;
    owned_ = false;
    software_ = false;
    outputWidth_ = outputHeight_ = targetWidth_ = targetHeight_ = 0;
}

void RenderDevice::ReleaseAll() {
    cache_.clear();
    clips_.clear();
}

void RenderDevice::BeginFrame() {
    if (renderer_ == nullptr) return;
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    SDL_SetRenderTarget(renderer_, nullptr);
    targetWidth_ = outputWidth_;
    targetHeight_ = outputHeight_;
    ResetClip();
    // Sweeps once every 60 frames, so an unused copy can outlive the limit a little: one last used
    // in frame 100 is kept at frame 660 (560 frames unused) and freed at frame 720 (620).
    if (frame_ % 60 == 0) {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (frame_ - it->second.lastUsedFrame > kUnusedFramesBeforeFree) {
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void RenderDevice::SetTarget(SDL_Texture* target) {
    if (renderer_ == nullptr) return;
    SDL_SetRenderTarget(renderer_, target);
    if (target != nullptr) {
        SDL_QueryTexture(target, nullptr, nullptr, &targetWidth_, &targetHeight_);
    } else {
        targetWidth_ = outputWidth_;
        targetHeight_ = outputHeight_;
    }
    ResetClip();
}

SDL_Texture* RenderDevice::Upload(const Texture& texture) {
    if (renderer_ == nullptr) return nullptr;
    CachedTexture& entry = cache_[texture.id()];
    entry.lastUsedFrame = frame_;
    if (entry.version == texture.version()) return entry.texture.get();  // null: it failed
    // Recorded before the texture exists, so a failed creation is not tried again until the
    // version changes.
    entry.version = texture.version();
    const int w = texture.width();
    const int h = texture.height();
    if (!entry.texture) {
        entry.texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!entry.texture) {
            // Said once per version: a texture too big for the device must not flood the log.
            Log::Error("texture '", texture.name(), "' (", w, "x", h,
                       ") could not be made: ", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(entry.texture.get(), texture.filterMode == FilterMode::Point
                                                     ? SDL_ScaleModeNearest
                                                     : SDL_ScaleModeLinear);
    uploadBuffer_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // RGBA32 means bytes in the order R, G, B, A on any machine, while ARGB8888 is a packed 32-bit
    // value, so the channels may need reordering. Rows are w * 4 bytes with no padding.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture.pixels().data(), w * 4,
                      SDL_PIXELFORMAT_ARGB8888, uploadBuffer_.data(), w * 4);
    SDL_UpdateTexture(entry.texture.get(), nullptr, uploadBuffer_.data(), w * 4);
    return entry.texture.get();
}

int RenderDevice::cachedTextureCount() const {
    int count = 0;
    // A failed upload keeps its entry with a null texture, which is not counted.
    for (const auto& entry : cache_) count += entry.second.texture ? 1 : 0;
    return count;
}

SdlTexturePtr RenderDevice::CreateTargetTexture(int width, int height) {
    if (renderer_ == nullptr) return {};
    SdlTexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, std::max(1, width),
                                            std::max(1, height)));
    if (!texture)
        Log::Warning("render target of ", width, "x", height, " failed: ", SDL_GetError());
    return texture;
}

void RenderDevice::PushClip(Rect r) {
    // Rounds outwards to whole pixels so that partly covered ones stay visible: x = 10.6 with
    // width 5 ends at 15.6 and gives x = 10, w = 6.
    SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
    rect.w = std::max(0, static_cast<int>(std::ceil(r.x + r.width)) - rect.x);
    rect.h = std::max(0, static_cast<int>(std::ceil(r.y + r.height)) - rect.y);
    if (!clips_.empty()) {
        SDL_Rect inter;
        if (SDL_IntersectRect(&clips_.back(), &rect, &inter) == SDL_TRUE) {
            rect = inter;
        } else {
            // The empty result stays on the stack, so whatever is pushed inside it is clipped away
            // as well.
            rect = SDL_Rect{0, 0, 0, 0};
        }
    }
    clips_.push_back(rect);
    ApplyClip();
}

void RenderDevice::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderDevice::ResetClip() {
    clips_.clear();
    ApplyClip();
}

void RenderDevice::ApplyClip() {
    if (renderer_ == nullptr) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect = clips_.back();
    // An empty clip rectangle would mean "no clipping" to SDL: keep one pixel outside instead.
    if (rect.w <= 0 || rect.h <= 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine
