#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Texture;

// Owns the drawing target and draws a frame: clear with the main camera's background, world
// renderers in order, bloom when enabled, then overlays (interface canvases) in their order.
// Without a target (headless) nothing is drawn and no SDL object is made.
class RenderSystem {
public:
    // The window's renderer (an SDL_Renderer*, passed as void* to keep SDL out of this header).
    // Not owned: call DetachTarget before destroying it, and attach it again after SDL reports
    // a device reset (its textures are gone). RenderFrame presents it.
    static void AttachWindowRenderer(void* sdlRenderer);
    // A software target of this size for screenshots without a window (no GPU objects); works
    // without any SDL video initialisation.
    static bool CreateOffscreenTarget(int width, int height);
    // Frees every texture made for the target and forgets it.
    static void DetachTarget();
    static bool hasTarget();

    // Draws one frame into the target (does nothing without one).
    static void RenderFrame();
    // Adds RenderFrame to the runtime's Render stage; later calls do nothing.
    static void InstallAsRenderStage();

    // Writes the last drawn frame as PNG; false (with a log line) without a target.
    static bool Screenshot(const std::string& path);
    // The last drawn frame as CPU pixels; null without a target.
    static std::shared_ptr<Texture> CaptureFrame();

    using OverlayId = int;
    // Overlays draw after the world, lower order first, equal orders in the order added.
    static OverlayId AddOverlay(int order, std::function<void()> draw);
    static void RemoveOverlay(OverlayId id);

    static void SetBloomEnabled(bool enabled);
    static bool bloomEnabled();
    static void SetBloomIntensity(float intensity);  // 1 by default, up to 4
    static float bloomIntensity();

    // GPU copies of textures alive for the current target.
    static int cachedTextureCount();
};

}  // namespace engine
