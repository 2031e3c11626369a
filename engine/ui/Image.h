#pragma once

#include <memory>

#include "engine/core/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectOffset.h"

namespace engine {

// A sprite (or a plain colour when it has none) drawn in its rectangle: whole, 9-sliced, or
// filled part way as bars and radial timers do.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Sprite pixels per canvas unit are sprite pixels per unit / this.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Simple and Filled: keep the sprite's shape, fitted inside the rectangle about the pivot.
    bool preserveAspect = false;
    // Sliced: sprite pixels at each edge that keep their size while the middle stretches.
    RectOffset border;
    bool fillCenter = true;

    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
    float preferredWidth() const override;
    float preferredHeight() const override;

    Mesh BuildMesh() const;
    void Render() override;

private:
    Rect DrawRect() const;
    Vector2 SpriteUV(Vector2 normalised) const;
    void AddFilled(Mesh& mesh, Rect r) const;
    void AddRadial(Mesh& mesh, Rect r) const;
    void AddSliced(Mesh& mesh, Rect r) const;
};

}  // namespace engine
