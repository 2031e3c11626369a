#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn in world space. The render system draws enabled renderers of active
// objects ordered by sortingLayer, then sortingOrder, then hierarchy order. A renderer is listed
// while enabled: a subclass that overrides OnEnable / OnDisable calls these first.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    ~Renderer() override;

    int sortingLayer = 0;
    int sortingOrder = 0;
    Material material;

    // Draws through Graphics; only called when Graphics::active().
    virtual void Render() = 0;
    // World-space bounds of what is drawn, available headless.
    virtual Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // The enabled renderers of active objects, in the order they were enabled.
    static const std::vector<Renderer*>& enabledRenderers();
};

}  // namespace engine
