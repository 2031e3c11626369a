#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Textures to and from PNG files, pixel for pixel (RGBA8, lossless).
class ImageFile {
public:
    // False, logged, when the file could not be written.
    static bool WritePng(const std::string& path, const Texture& texture);
    // The PNG file's bytes, empty when encoding failed; safe to call from a worker thread.
    static std::vector<uint8_t> EncodePng(const Texture& texture);
    // Null, logged, when the file is missing or is no PNG that decodes.
    static std::shared_ptr<Texture> ReadPng(const std::string& path, std::string name = {});
};

}  // namespace engine
