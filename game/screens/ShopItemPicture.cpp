/*
 * Gives the Image on the same object the sprite at path when the object is enabled. A sprite
 * already set is kept, and a failed load is tried again at the next enabling.
 */
#include "game/screens/ShopItemPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

void ShopItemPicture::OnEnable() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (image == nullptr || image->sprite) return;
    image->sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!image->sprite) engine::Log::Warning("shop: no picture at '", path, "'");
}

}  // namespace game
