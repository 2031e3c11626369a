#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

// RGBA8 pixels on the CPU (row 0 is the TOP row, as in image files). The drawing back end makes
// its GPU copy lazily, and remakes it after Apply(); headless runs never make one.
class Texture {
public:
    Texture(int width, int height, std::string name = {});
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // 4 bytes per pixel, R G B A, rows top to bottom.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;  // y counted from the top row
    void SetPixel(int x, int y, Color c);
    // Marks the pixels changed so the GPU copy is remade before the next draw.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    // Unique for the process; the back end keys its GPU copies by it.
    uint64_t id() const { return id_; }

    FilterMode filterMode = FilterMode::Bilinear;

private:
    int width_;
    int height_;
    std::string name_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace engine
