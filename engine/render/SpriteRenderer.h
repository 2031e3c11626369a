#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"

namespace engine {

class Transform;

// Draws a sprite at the transform's position, z rotation and lossy scale, seen through
// Camera::main(). A SpriteGlow on the same object draws its halo just behind the sprite.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // World bounds of the drawn sprite (headless too); a point at the position without a sprite.
    Bounds bounds() const override;
    void Render() override;

    // World corners of a sprite under a transform, in the order of the texture's top-left,
    // top-right, bottom-right, bottom-left (flips mirror about the pivot).
    static void WorldCorners(const Sprite& sprite, const Transform& transform, bool flipX,
                             bool flipY, Vector3 out[4]);
    static Bounds CornerBounds(const Vector3 corners[4]);
    // The sprite's rectangle as texture coordinates (v = 0 at the top row).
    static Rect UvRect(const Sprite& sprite);
};

}  // namespace engine
