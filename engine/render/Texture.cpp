/*
 * Stores RGBA8 pixels in one row-major byte vector and converts them to and from float colours.
 * Reads outside the image return a clear colour and writes there are ignored.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Adding one half rounds to nearest instead of down: 0.5 becomes 128. The clamp keeps the cast in
// range.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Atomic: the art cache's thread makes textures too.
uint64_t NextId() {
    // Counting starts at 1, so 0 is not handed out as an id.
    static std::atomic<uint64_t> next{0};
    return ++next;
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel, and the zero fill makes it transparent.
// The pixel count uses width_ and height_, which must stay declared before pixels_.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0),
      id_(NextId()) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(name));
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
            pixels_[i + 3] / 255.0f};
}

// The version does not change here, so call Apply() after a batch of writes.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

}  // namespace engine
