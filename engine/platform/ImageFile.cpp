/*
 * Turns textures into PNG bytes or files and back through the stb libraries, with four bytes per
 * pixel. WritePng has EncodePng build the whole image in memory before it writes; ReadPng decodes
 * into a buffer owned by stb and copies that into a new texture.
 */
#include "engine/platform/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The library keeps its compression level in one global; the lock keeps a worker's encoding
// from racing a screenshot's.
std::mutex& EncoderLock() {
    static std::mutex lock;
    return lock;
}

// The context is the vector EncodePng passes in; appending keeps the bytes in order however many
// pieces the encoder delivers.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> ImageFile::EncodePng(const Texture& texture) {
    std::vector<uint8_t> out;
    // Taken before the level is read: otherwise a second thread could save the lowered level as
    // the one to put back.
    std::lock_guard<std::mutex> lock(EncoderLock());
    // Speed over size (the level is shared with screenshots, so it is put back).
    const int level = stbi_write_png_compression_level;
    stbi_write_png_compression_level = 1;
    const int written = stbi_write_png_to_func(&Append, &out, texture.width(), texture.height(), 4,
                                               texture.pixels().data(), texture.width() * 4);
    stbi_write_png_compression_level = level;
    // Drops partial output, so that an empty vector is the one sign of failure.
    if (written == 0) out.clear();
    return out;
}

bool ImageFile::WritePng(const std::string& path, const Texture& texture) {
    const std::vector<uint8_t> png = EncodePng(texture);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!png.empty() && file) {
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    if (png.empty() || !file) {
        Log::Warning("ImageFile: '", path, "' could not be written");
        return false;
    }
    return true;
}

std::shared_ptr<Texture> ImageFile::ReadPng(const std::string& path, std::string name) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so a 2 by 3 image takes 2
    // * 3 * 4 = 24 bytes in the copy below, and channels is not needed.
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
