/*
 * Places a sprite in the world, projects its four corners to the target and draws it as a textured
 * quad. WorldCorners supplies the geometry for both bounds and Render, so the two agree on flips,
 * scale and rotation. When the renderer interacts with masks, the halo and sprite are drawn again
 * for each visible region under a clip.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteGlow.h"

namespace engine {

void SpriteRenderer::WorldCorners(const Sprite& sprite, const Transform& transform, bool flipX,
                                  bool flipY, Vector3 out[4]) {
    const Vector2 size = sprite.worldSize();
    const Vector2 pivot = sprite.pivot();
    const float sx = flipX ? -1.0f : 1.0f;
    const float sy = flipY ? -1.0f : 1.0f;
    // Offsets are measured from the pivot, so a flip mirrors about it. With pivot 0.25 and width
    // 4, left and right are -1 and 3; flipped they become 1 and -3.
    const float left = -pivot.x * size.x * sx;
    const float right = (1.0f - pivot.x) * size.x * sx;
    const float bottom = -pivot.y * size.y * sy;
    const float top = (1.0f - pivot.y) * size.y * sy;
    const Vector3 position = transform.position();
    const Vector3 scale = transform.lossyScale();
    const float radians = transform.eulerAngles().z * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
        // Scale comes before rotation, so it acts along the sprite's own axes and a non-uniform
        // scale does not skew it.
        const float x = local[i].x * scale.x;
        const float y = local[i].y * scale.y;
        out[i] = {position.x + x * c - y * s, position.y + x * s + y * c, position.z};
    }
}

Bounds SpriteRenderer::CornerBounds(const Vector3 corners[4]) {
    // Starting from a real corner rather than zero keeps the origin out of the box.
    Vector2 lo{corners[0].x, corners[0].y};
    Vector2 hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)};
        hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Rect SpriteRenderer::UvRect(const Sprite& sprite) {
    if (!sprite.texture()) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(sprite.texture()->width());
    const float h = static_cast<float>(sprite.texture()->height());
    const Rect& r = sprite.rect();
    // The sprite's y counts from the bottom and v from the top, so v starts at the rectangle's
    // upper edge. In a texture 100 high, y 10 and height 30 give v = 0.6, that is rows 60 to 90.
    return {r.x / w, 1.0f - (r.y + r.height) / h, r.width / w, r.height / h};
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    Vector3 corners[4];
    WorldCorners(*sprite, transform(), flipX, flipY, corners);
    return CornerBounds(corners);
}

void SpriteRenderer::Render() {
    const Camera* camera = Camera::main();
    if (!sprite || !sprite->texture() || camera == nullptr) return;
    Vector3 world[4];
    WorldCorners(*sprite, transform(), flipX, flipY, world);
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = Graphics::WorldToTarget(*camera, world[i]);
    // Flips need no change here, since the corners have already swapped sides.
    const Rect uv = UvRect(*sprite);
    const SpriteGlow* glow = gameObject().GetComponent<SpriteGlow>();
    if (glow != nullptr && !glow->isActiveAndEnabled()) glow = nullptr;

    auto draw = [&] {
        if (glow != nullptr) glow->DrawHalo(*sprite, corners, color.a);
        material.DrawQuad(sprite->texture().get(), corners, uv, color);
    };
    if (maskInteraction == SpriteMaskInteraction::None) {
        draw();
        return;
    }
    // An empty region list draws nothing, as with VisibleInsideMask and no masks. Each clip is
    // popped before the next is pushed, so regions do not narrow one another.
    for (const Rect& region : SpriteMask::VisibleRegions(maskInteraction, *camera)) {
        Graphics::PushClip(region);
        draw();
        Graphics::PopClip();
    }
}

}  // namespace engine
