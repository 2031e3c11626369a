/*
 * Runs a frame from start to end on the device's target and reads it back for screenshots.
 * DrawFrame clears the target, draws the world sorted by layer, order and hierarchy, composites
 * bloom if it could be prepared, then runs the overlays. Settings, overlays and the reused sorting
 * buffers live in one shared State. Changing the target releases bloom before the device lets go
 * of the old renderer.
 */
#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct Overlay {
    RenderSystem::OverlayId id = 0;
    int order = 0;
    std::function<void()> draw;
};

// One renderer with its sort keys, read once per frame so that sorting needs no lookups.
struct DrawItem {
    Renderer* renderer = nullptr;
    int layer = 0;
    int order = 0;
    int hierarchy = 0;
    int component = 0;
};

struct State {
    Bloom bloom;
    bool bloomEnabled = false;
    float bloomIntensity = 1.0f;
    std::vector<Overlay> overlays;
    RenderSystem::OverlayId lastOverlayId = 0;
    bool installed = false;
    std::unordered_map<const GameObject*, int> hierarchyIndex;
    std::vector<DrawItem> items;
};

State& S() {
    static State* state = new State();  // outlives static destructors, like the device
    return *state;
}

// Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
// 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Numbers a parent before its children and a whole subtree before the next sibling. Root A with
// child B, followed by root C, gives A = 0, B = 1, C = 2, so at equal layer and order B draws over
// A, and C over both.
void IndexHierarchy(const Transform& t, int& next,
                    std::unordered_map<const GameObject*, int>& out) {
    out[&t.gameObject()] = next++;
    for (const Transform* child : t.children()) IndexHierarchy(*child, next, out);
}

int ComponentIndex(const Renderer* r) {
    const auto& list = r->gameObject().components();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == r) return static_cast<int>(i);
    }
    return 0;
}

void DrawWorld() {
    State& s = S();
    s.hierarchyIndex.clear();
    int next = 0;
    // The count runs on from the active scene into the persistent one, so persistent objects draw
    // later at equal layer and order.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &Runtime::PersistentScene()}) {
        for (const Transform* root : scene->roots()) IndexHierarchy(*root, next, s.hierarchyIndex);
    }
    s.items.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        const GameObject& object = r->gameObject();
        if (object.isTemplate() || object.isDestroyed() || !r->isActiveAndEnabled()) continue;
        const auto it = s.hierarchyIndex.find(&object);
        // Objects found in neither scene's tree are not drawn.
        if (it == s.hierarchyIndex.end()) continue;
        s.items.push_back({r, r->sortingLayer, r->sortingOrder, it->second, ComponentIndex(r)});
    }
    // The component index separates two renderers on one object. Without it they could swap places
    // between frames, since std::sort does not keep the order of equal items.
    std::sort(s.items.begin(), s.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.hierarchy != b.hierarchy) return a.hierarchy < b.hierarchy;
        return a.component < b.component;
    });
    // Components are only freed at the end of a frame, so the pointers hold while drawing; one
    // renderer may still switch another off.
    const auto items = s.items;
    for (const DrawItem& item : items) {
        if (item.renderer->isActiveAndEnabled()) item.renderer->Render();
    }
}

void DrawFrame(bool present) {
    RenderDevice& device = RenderDevice::instance();
    if (!device.active()) return;
    State& s = S();
    device.BeginFrame();
    // When Prepare returns false, the world is drawn straight to the output and the composite step
    // is skipped.
    const bool bloom =
        s.bloomEnabled && s.bloom.Prepare(device, device.outputWidth(), device.outputHeight());
    if (bloom) device.SetTarget(s.bloom.worldTarget());

    Camera* camera = Camera::main();
    const Color background = camera != nullptr ? camera->backgroundColor : Color::black();
    SDL_Renderer* r = device.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(background.r), ToByte(background.g), ToByte(background.b),
                           255);
    // Comes after the target is chosen, so it clears the bloom target when bloom is on. Without a
    // main camera the frame is cleared to black and the world is skipped, but overlays still draw.
    SDL_RenderClear(r);
    if (camera != nullptr) DrawWorld();

    if (bloom) {
        device.ResetClip();
        s.bloom.Composite(device, s.bloomIntensity);
    }
    device.ResetClip();

    auto overlays = s.overlays;  // an overlay may add or remove overlays while drawing
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    // Since this is a copy, an overlay added during the loop first draws in the next frame, and
    // one removed during it can still draw in this one. The clip is reset after each, so a clip
    // left pushed does not cut the next overlay.
    for (const Overlay& overlay : overlays) {
        if (overlay.draw) overlay.draw();
        device.ResetClip();
    }

    if (present && device.isWindow()) {
        SDL_RenderPresent(r);
    } else {
        // SDL batches draw calls, so flushing makes sure they have reached the target before its
        // pixels are read.
        SDL_RenderFlush(r);
    }
}

}  // namespace

void RenderSystem::AttachWindowRenderer(void* sdlRenderer) {
    // Textures belong to the renderer that made them, so bloom lets go before AttachWindow
    // detaches the old target.
    S().bloom.Release();
    RenderDevice::instance().AttachWindow(static_cast<SDL_Renderer*>(sdlRenderer));
}

bool RenderSystem::CreateOffscreenTarget(int width, int height) {
    S().bloom.Release();
    return RenderDevice::instance().CreateOffscreen(width, height);
}

void RenderSystem::DetachTarget() {
    S().bloom.Release();
    RenderDevice::instance().Detach();
}

bool RenderSystem::hasTarget() {
    return RenderDevice::instance().active();
}

void RenderSystem::RenderFrame() {
    DrawFrame(true);
}

void RenderSystem::InstallAsRenderStage() {
    State& s = S();
    // A second registration would draw each frame twice.
    if (s.installed) return;
    s.installed = true;
    Runtime::AddSystem(Runtime::Stage::Render, [] { RenderFrame(); });
}

std::shared_ptr<Texture> RenderSystem::CaptureFrame() {
    RenderDevice& device = RenderDevice::instance();
    if (!device.active()) return nullptr;
    // A window's back buffer is gone after present, so its frame is drawn again unpresented.
    if (device.isWindow()) DrawFrame(false);
    // SDL reads from the current render target, so the output has to be selected first. This also
    // resets the clip.
    device.SetTarget(nullptr);
    const int w = device.outputWidth();
    const int h = device.outputHeight();
    auto frame = Texture::Create(w, h, "frame");
    if (SDL_RenderReadPixels(device.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             frame->pixels().data(), frame->width() * 4) != 0) {
        Log::Error("reading the frame failed: ", SDL_GetError());
        return nullptr;
    }
    auto& px = frame->pixels();
    // Starts at the alpha byte of the first pixel and steps over four bytes per pixel.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the frame is opaque
    return frame;
}

bool RenderSystem::Screenshot(const std::string& path) {
    if (!hasTarget()) {
        Log::Error("screenshot '", path, "' not taken: there is no drawing target");
        return false;
    }
    const auto frame = CaptureFrame();
    if (!frame) return false;
    if (stbi_write_png(path.c_str(), frame->width(), frame->height(), 4, frame->pixels().data(),
                       frame->width() * 4) == 0) {
        Log::Error("screenshot '", path, "' could not be written");
        return false;
    }
    return true;
}

RenderSystem::OverlayId RenderSystem::AddOverlay(int order, std::function<void()> draw) {
    State& s = S();
    // Ids start at 1 and count up without reuse, so an old id cannot remove a newer overlay.
    const OverlayId id = ++s.lastOverlayId;
    s.overlays.push_back({id, order, std::move(draw)});
    return id;
}

// An unknown or already removed id changes nothing.
void RenderSystem::RemoveOverlay(OverlayId id) {
    auto& list = S().overlays;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const Overlay& o) { return o.id == id; }),
        list.end());
}

void RenderSystem::SetBloomEnabled(bool enabled) {
    S().bloomEnabled = enabled;
}

bool RenderSystem::bloomEnabled() {
    return S().bloomEnabled;
}

void RenderSystem::SetBloomIntensity(float intensity) {
    // Out-of-range values are clamped, not refused: 6 becomes 4 and -1 becomes 0.
    S().bloomIntensity = std::clamp(intensity, 0.0f, 4.0f);
}

float RenderSystem::bloomIntensity() {
    return S().bloomIntensity;
}

int RenderSystem::cachedTextureCount() {
    return RenderDevice::instance().cachedTextureCount();
}

}  // namespace engine
