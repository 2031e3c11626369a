/*
 * Turns quads, rectangles and triangle lists into SDL render calls on the single RenderDevice, and
 * converts points and lengths between world, screen and target pixels. DrawQuad builds four
 * vertices for DrawGeometry, which uploads the texture, sets the blend mode, converts the vertices
 * in a shared buffer and submits them. World points go through the camera to screen pixels and
 * then through ScreenToTarget, which flips y. The drawing and clip calls do nothing without an
 * active device, while the conversions still work and treat a missing target as one the size of
 * the screen.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The clamp comes first because converting a float outside Uint8's range is undefined. The added
// 0.5 makes the truncating cast round to nearest, so 0.5 becomes 128, and 1.7 becomes 255 like any
// value above 1.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The buffer keeps its capacity between draws to avoid allocating each time. Its contents last
// only until the next DrawGeometry, and sharing it ties drawing to one thread.
std::vector<SDL_Vertex>& Scratch() {
    static std::vector<SDL_Vertex> vertices;
    return vertices;
}

}  // namespace

bool Graphics::active() {
    return RenderDevice::instance().active();
}

int Graphics::targetWidth() {
    return RenderDevice::instance().targetWidth();
}

int Graphics::targetHeight() {
    return RenderDevice::instance().targetHeight();
}

void Graphics::DrawGeometry(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                            const int* indices, int indexCount, BlendMode blend) {
    RenderDevice& device = RenderDevice::instance();
    if (!device.active() || vertices == nullptr || vertexCount <= 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != nullptr) {
        sdlTexture = device.Upload(*texture);
        // A failed upload draws nothing rather than an untextured shape.
        if (sdlTexture == nullptr) return;
        // SDL keeps the blend mode on the texture itself, so it is set again for each draw in case
        // the last one used another mode. Untextured geometry takes the renderer's draw blend mode
        // instead.
        SDL_SetTextureBlendMode(sdlTexture, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(device.renderer(), ToSdl(blend));
    }
    auto& out = Scratch();
    out.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        SDL_Vertex& s = out[static_cast<size_t>(i)];
        s.position = SDL_FPoint{v.position.x, v.position.y};
        s.color =
            SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        s.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    // With no indices, SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(device.renderer(), sdlTexture, out.data(), vertexCount,
                       indexCount > 0 ? indices : nullptr, indexCount > 0 ? indexCount : 0);
}

void Graphics::DrawQuad(const Texture* texture, const Vector2 corners[4], Rect uv, Color tint,
                        BlendMode blend) {
    if (!active()) return;
    const Vertex2D vertices[4] = {
        {corners[0], tint, {uv.x, uv.y}},
        {corners[1], tint, {uv.x + uv.width, uv.y}},
        {corners[2], tint, {uv.x + uv.width, uv.y + uv.height}},
        {corners[3], tint, {uv.x, uv.y + uv.height}},
    };
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, vertices, 4, kIndices, 6, blend);
}

void Graphics::FillRect(Rect r, Color color, BlendMode blend) {
    RenderDevice& device = RenderDevice::instance();
    if (!device.active()) return;
    SDL_Renderer* renderer = device.renderer();
    SDL_SetRenderDrawBlendMode(renderer, ToSdl(blend));
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    const SDL_FRect rect{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer, &rect);
}

void Graphics::PushClip(Rect targetPixels) {
    if (active()) RenderDevice::instance().PushClip(targetPixels);
}

void Graphics::PopClip() {
    if (active()) RenderDevice::instance().PopClip();
}

Vector2 Graphics::WorldToTarget(const Camera& camera, Vector3 world) {
    // Moving the view by the shake offset equals moving the world the other way, hence the
    // subtraction.
    const Vector3 screen = camera.WorldToScreenPoint(
        {world.x - camera.shakeOffset.x, world.y - camera.shakeOffset.y, world.z});
    return ScreenToTarget({screen.x, screen.y});
}

Vector2 Graphics::ScreenToTarget(Vector2 screen) {
    const RenderDevice& device = RenderDevice::instance();
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    const float tw = device.targetWidth() > 0 ? static_cast<float>(device.targetWidth()) : sw;
    const float th = device.targetHeight() > 0 ? static_cast<float>(device.targetHeight()) : sh;
    // With an 800x600 screen and a 1600x1200 target, (200, 150) from the lower left becomes (400,
    // 900) from the top left.
    return {screen.x * tw / sw, th - screen.y * th / sh};
}

Vector2 Graphics::TargetToScreen(Vector2 target) {
    const RenderDevice& device = RenderDevice::instance();
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    const float tw = device.targetWidth() > 0 ? static_cast<float>(device.targetWidth()) : sw;
    const float th = device.targetHeight() > 0 ? static_cast<float>(device.targetHeight()) : sh;
    // The inverse of ScreenToTarget: in the same sizes (400, 900) returns to (200, 150).
    return {target.x * sw / tw, (th - target.y) * sh / th};
}

float Graphics::TargetPixelsPerScreenPixel() {
    const RenderDevice& device = RenderDevice::instance();
    if (device.targetWidth() <= 0 || device.targetHeight() <= 0) return 1.0f;
    const float sx = static_cast<float>(device.targetWidth()) / static_cast<float>(Screen::width());
    const float sy =
        static_cast<float>(device.targetHeight()) / static_cast<float>(Screen::height());
    // The geometric mean gives one factor for lengths without a direction: axis scales of 2 and
    // 0.5 give 1.
    return std::sqrt(sx * sy);
}

float Graphics::WorldToTargetLength(const Camera& camera, float worldUnits) {
    const float unit = camera.WorldUnitsPerPixel();
    // Dividing gives screen pixels first: 0.1 units at 0.02 units per pixel is 5, or 10 on a
    // target twice as large.
    return unit > 0.0f ? worldUnits / unit * TargetPixelsPerScreenPixel() : 0.0f;
}

}  // namespace engine
