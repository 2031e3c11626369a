#pragma once

namespace engine {
class Image;
}

namespace game {

// Width over height of an image's sprite; false (logged) when there is no sprite to measure.
bool SpriteWidthOverHeight(const engine::Image* image, float& ratio);

}  // namespace game
