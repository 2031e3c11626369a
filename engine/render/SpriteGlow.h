#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Sprite;
class Texture;

// A neon halo around the sprite of the SpriteRenderer on the same object, or around the glyphs
// of an interface Text there: a blurred copy of the shape, added just behind it. The halo image
// is made once per image and setting, then cached.
class SpriteGlow : public Component {
public:
    Color glowColor = Color::white();
    float glowBrightness = 1.5f;   // past 1 the halo saturates closer to the sprite
    int outlineWidth = 12;         // reach of the halo in the sprite's texture pixels
    float alphaThreshold = 0.01f;  // pixels at or below this alpha cast no glow

    // Called by the SpriteRenderer with the sprite's target corners, before it draws itself.
    void DrawHalo(const Sprite& sprite, const Vector2 corners[4], float alpha) const;
    // The same for any texture: `uv` is the drawn part (0..1, y from the top row), `corners`
    // the target corners it is drawn on, top-left first and clockwise.
    void DrawHalo(const Texture& texture, const Rect& uv, const Vector2 corners[4],
                  float alpha) const;
};

}  // namespace engine
