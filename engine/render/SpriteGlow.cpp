/*
 * Draws a glow as one additive quad. The sprite overload finds the texture and its UV rectangle;
 * the texture overload turns that rectangle back into pixels, fetches a padded halo image and
 * widens the target corners by the same padding. Nothing is drawn without an active Graphics, or
 * when brightness or width is zero or less.
 */
#include "engine/render/SpriteGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DerivedTextures.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteGlow::DrawHalo(const Sprite& sprite, const Vector2 corners[4], float alpha) const {
    if (!sprite.texture()) return;
    DrawHalo(*sprite.texture(), SpriteRenderer::UvRect(sprite), corners, alpha);
}

void SpriteGlow::DrawHalo(const Texture& texture, const Rect& uv, const Vector2 corners[4],
                          float alpha) const {
    if (!Graphics::active() || glowBrightness <= 0.0f || outlineWidth <= 0) return;
    const Rect area(uv.x * static_cast<float>(texture.width()),
                    uv.y * static_cast<float>(texture.height()),
                    uv.width * static_cast<float>(texture.width()),
                    uv.height * static_cast<float>(texture.height()));
    // Brightness past 1 is baked into the halo image, so the halo is always a single pass.
    const float brightness = std::min(glowBrightness, 8.0f);
    // Quarter steps let close settings share an image: 1.6 bakes at 1.5, and 0.5 bakes at 1.
    const float baked = std::max(1.0f, std::round(brightness * 4.0f) / 4.0f);
    const PaddedTexture& halo = DerivedTextures::Get(texture, area, DerivedTextures::Kind::Halo,
                                                     outlineWidth, alphaThreshold, baked);
    Vector2 grown[4];
    DerivedTextures::Expand(corners, area, halo.padding, grown);
    Color color = glowColor;
    // Alpha carries brightness below the baked value: 0.5 over a baked 1 halves the quad, while
    // 1.6 over 1.5 is capped at 1.
    color.a = std::clamp(glowColor.a, 0.0f, 1.0f) * alpha * std::min(1.0f, brightness / baked);
    Graphics::DrawQuad(halo.texture.get(), grown, {0.0f, 0.0f, 1.0f, 1.0f}, color,
                       BlendMode::Additive);
}

}  // namespace engine
