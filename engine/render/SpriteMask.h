#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;

// How a SpriteRenderer reacts to the enabled sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A sprite whose shape limits the SpriteRenderers that interact with masks. The shape is
// approximated by the rectangle of the mask's world bounds (exact for rectangular, unrotated
// masks such as the table area).
class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;

    // World bounds of the sprite under the transform (position, z rotation, lossy scale).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    ~SpriteMask() override;

    static const std::vector<SpriteMask*>& enabledMasks();
    // Non-overlapping target-pixel rectangles where a renderer with this interaction shows.
    static std::vector<Rect> VisibleRegions(SpriteMaskInteraction interaction,
                                            const Camera& camera);
};

}  // namespace engine
