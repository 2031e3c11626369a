/*
 * Turns the enabled masks into target-pixel rectangles that a renderer clips to. Masks enter and
 * leave one shared list as they are enabled and disabled, and VisibleRegions walks that list,
 * reducing each mask to a bounding rectangle. By rectangle subtraction it keeps two sets, the
 * covered area and the rest of the target. Neither set overlaps itself, because SpriteRenderer
 * draws once per rectangle and shared pixels would be blended twice.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Built on first use, so a mask can register whatever the order of static initialisation. The
// pointers are not owned.
std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> masks;
    return masks;
}

// `from` minus `cut`, as up to four rectangles.
void Subtract(const Rect& from, const Rect& cut, std::vector<Rect>& out) {
    const float x0 = std::max(from.xMin(), cut.xMin());
    const float x1 = std::min(from.xMax(), cut.xMax());
    const float y0 = std::max(from.yMin(), cut.yMin());
    const float y1 = std::min(from.yMax(), cut.yMax());
    // Rectangles that merely touch do not overlap, so the piece survives whole.
    if (x0 >= x1 || y0 >= y1) {
        out.push_back(from);
        return;
    }
    // The first two bands take the full width and the side pieces just the height of the overlap,
    // so the results never share area. Cutting the middle 2x2 out of a 4x4 leaves two 4x1 bands
    // and two 1x2 sides.
    if (from.yMin() < y0) out.emplace_back(from.x, from.y, from.width, y0 - from.y);
    if (y1 < from.yMax()) out.emplace_back(from.x, y1, from.width, from.yMax() - y1);
    if (from.xMin() < x0) out.emplace_back(from.x, y0, x0 - from.x, y1 - y0);
    if (x1 < from.xMax()) out.emplace_back(x1, y0, from.xMax() - x1, y1 - y0);
}

std::vector<Rect> SubtractAll(std::vector<Rect> pieces, const Rect& cut) {
    std::vector<Rect> out;
    for (const Rect& piece : pieces) Subtract(piece, cut, out);
    return out;
}

}  // namespace

Bounds SpriteMask::bounds() const {
    if (!sprite) return {transform().position(), {0.0f, 0.0f}};
    Vector3 corners[4];
    SpriteRenderer::WorldCorners(*sprite, transform(), false, false, corners);
    return SpriteRenderer::CornerBounds(corners);
}

void SpriteMask::OnEnable() {
    auto& list = Registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void SpriteMask::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

SpriteMask::~SpriteMask() {
    // The list holds raw pointers, so the mask must leave it before its memory goes. Erasing an
    // absent entry does nothing.
    SpriteMask::OnDisable();
}

const std::vector<SpriteMask*>& SpriteMask::enabledMasks() {
    return Registry();
}

std::vector<Rect> SpriteMask::VisibleRegions(SpriteMaskInteraction interaction,
                                             const Camera& camera) {
    const Rect whole(0.0f, 0.0f, static_cast<float>(Graphics::targetWidth()),
                     static_cast<float>(Graphics::targetHeight()));
    if (interaction == SpriteMaskInteraction::None) return {whole};
    std::vector<Rect> inside;  // the masks' area, without overlaps
    std::vector<Rect> outside{whole};
    for (const SpriteMask* mask : Registry()) {
        if (!mask->sprite || mask->gameObject().isTemplate() || !mask->isActiveAndEnabled())
            continue;
        const Bounds b = mask->bounds();
        const Vector2 a = Graphics::WorldToTarget(camera, {b.min().x, b.max().y, 0.0f});
        const Vector2 c = Graphics::WorldToTarget(camera, {b.max().x, b.min().y, 0.0f});
        // Minimum and absolute difference give a valid rectangle whichever way the projection
        // orders the two corners.
        const Rect cut(std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x),
                       std::abs(c.y - a.y));
        // Just the part not covered by earlier masks is added, so two identical masks count once.
        std::vector<Rect> fresh{cut};
        for (const Rect& done : inside) fresh = SubtractAll(std::move(fresh), done);
        inside.insert(inside.end(), fresh.begin(), fresh.end());
        outside = SubtractAll(std::move(outside), cut);
    }
    // With no usable mask, inside is empty and outside is still the whole target.
    return interaction == SpriteMaskInteraction::VisibleInsideMask ? inside : outside;
}

}  // namespace engine
