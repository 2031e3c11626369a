/*
 * Keeps the shared list of enabled renderers that the render system walks each frame, adding and
 * removing raw pointers as renderers switch on and off.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::~Renderer() {
    Renderer::OnDisable();  // never leave a dangling entry, whatever path removed us
}

Bounds Renderer::bounds() const {
    return {transform().position(), {0.0f, 0.0f}};
}

void Renderer::OnEnable() {
    auto& list = Registry();
    // The search keeps a repeated enable from listing, and so drawing, a renderer twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Renderer::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return Registry();
}

}  // namespace engine
