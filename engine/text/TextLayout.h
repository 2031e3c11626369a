#pragma once

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/TextLine.h"
#include "engine/text/TextRun.h"

namespace engine {

// A text drawn once: white glyphs whose alpha is their coverage, so a material can tint them.
struct TextLayout {
    std::shared_ptr<Texture> texture;  // null when there was nothing to draw
    int width = 0;
    int height = 0;
    int baseline = 0;    // first line's baseline, pixels from the top
    int lineHeight = 0;  // distance between two baselines
    std::vector<TextLine> lines;
    std::vector<TextRun> runs;  // line by line, each line's runs in visual order left to right

    bool empty() const { return texture == nullptr; }
};

}  // namespace engine
