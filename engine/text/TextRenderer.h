#pragma once

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"

namespace engine {

// Lays a UTF-8 string out in lines and draws it: each paragraph ('\n') is resolved by the bidi
// algorithm, wrapped at spaces, and each line drawn run by run in visual order, every run shaped
// with its own direction and script.
class TextRenderer {
public:
    // Empty (no texture) for an empty text, or when the font cannot be opened (logged).
    static TextLayout Layout(const std::string& text, const TextSettings& settings);
};

}  // namespace engine
