/*
 * Divides a sprite's width by its height, so 200 by 50 gives 4. The ratio is written only on
 * success: on false the caller's variable keeps its earlier value, and an empty sprite never leads
 * to a division by zero.
 */
#include "game/screens/SpriteShape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace game {

bool SpriteWidthOverHeight(const engine::Image* image, float& ratio) {
    if (image == nullptr || image->sprite == nullptr) {
        engine::Log::Warning(
            "label fit: ", image != nullptr ? image->gameObject().name() : "a button",
            " has no sprite to measure");
        return false;
    }
    const float width = image->sprite->rect().width;
    const float height = image->sprite->rect().height;
    if (width <= 0.0f || height <= 0.0f) {
        engine::Log::Warning("label fit: ", image->gameObject().name(), " has an empty sprite");
        return false;
    }
    ratio = width / height;
    return true;
}

}  // namespace game
