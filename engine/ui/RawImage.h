#pragma once

#include <memory>

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture (or part of it) stretched over the rectangle, e.g. a render or a flag.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    // The part of the texture shown, 0..1 with y from the BOTTOM, like sprite rectangles.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    float preferredWidth() const override;
    float preferredHeight() const override;
    Mesh BuildMesh() const;
    void Render() override;
};

}  // namespace engine
