#pragma once

namespace engine {

struct TextLine {
    int x = 0;         // left edge in the texture, after alignment
    int baseline = 0;  // pixels from the texture's top row
    int width = 0;     // advance width of all its runs
};

}  // namespace engine
