#include "engine/platform/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool ImageFile::WritePng(const std::string& path, const Texture& texture) {
    // Speed over size (the library's level is shared with screenshots, so it is put back).
    const int level = stbi_write_png_compression_level;
    stbi_write_png_compression_level = 1;
    const int written = stbi_write_png(path.c_str(), texture.width(), texture.height(), 4,
                                       texture.pixels().data(), texture.width() * 4);
    stbi_write_png_compression_level = level;
    if (written == 0) {
        Log::Warning("ImageFile: '", path, "' could not be written");
        return false;
    }
    return true;
}

std::shared_ptr<Texture> ImageFile::ReadPng(const std::string& path, std::string name) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Log::Warning("ImageFile: '", path, "' is no readable PNG (", stbi_failure_reason(), ")");
        return nullptr;
    }
    auto texture = Texture::Create(width, height, std::move(name));
    std::memcpy(texture->pixels().data(), data, static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return texture;
}

}  // namespace engine
