/*
 * Builds sprites from a texture, a pixel rectangle, a pivot and a scale, and derives their local
 * bounds.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    // Zero or negative scales fall back to 100.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->name_ = name.empty() && sprite->texture_ ? sprite->texture_->name() : std::move(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                       std::string name) {
    // Measured before the texture pointer is moved away below; a null texture gives an empty
    // rectangle.
    const Rect whole(0.0f, 0.0f, texture ? static_cast<float>(texture->width()) : 0.0f,
                     texture ? static_cast<float>(texture->height()) : 0.0f);
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

Bounds Sprite::bounds() const {
    const Vector2 size = worldSize();
    // The pivot sits at the local origin; the centre is offset from it.
    const Vector2 center{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y};
    // Bounds take half the size as extents: a 2 by 4 sprite with pivot (0, 0) has centre (1, 2)
    // and extents (1, 2).
    return {center, size * 0.5f};
}

}  // namespace engine
