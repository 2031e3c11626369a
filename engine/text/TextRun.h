#pragma once

#include <string>

namespace engine {

// A stretch of one line shaped in one go: one direction, one script, one font.
struct TextRun {
    std::string text;  // UTF-8, logical order
    bool rightToLeft = false;
    std::string script;  // ISO 15924 tag handed to the shaper: "Arab", "Hebr" or "Latn"
    int line = 0;
    int x = 0;  // left edge in the texture, pixels
    int width = 0;
};

}  // namespace engine
