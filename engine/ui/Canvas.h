#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// The root of an interface hierarchy, drawn over the world as a screen overlay. Root canvases
// are drawn in sortingOrder, then hierarchy order; a canvas inside another is part of it. Its
// graphics are drawn in hierarchy order (parents first), clipped by the masks above them.
class Canvas : public UIBehaviour {
public:
    // The order of the interface among the render system's overlays.
    static constexpr int kOverlayOrder = 0;

    int sortingOrder = 0;

    // Canvas units to screen pixels: the CanvasScaler's factor, else 1.
    float scaleFactor() const;
    bool isRootCanvas() const;

    // A graphic in drawing order, with the screen rectangle the masks above it leave.
    struct Item {
        Graphic* graphic = nullptr;
        bool clipped = false;
        Rect clip;
        bool visible = true;  // a mask may hide its own graphic yet still take raycasts
    };
    std::vector<Item> CollectGraphics() const;

    // Enabled root canvases of active objects, in drawing order.
    static std::vector<Canvas*> RootCanvases();
    // The layout pass (the Layout stage runs it every frame): layout groups and size fitters.
    static void ForceUpdateCanvases();
    // Draws every root canvas (the render system's overlay does it every frame).
    static void RenderAll();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Render() const;
};

}  // namespace engine
