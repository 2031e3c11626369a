#pragma once

#include <string>

#include "engine/text/FontStyle.h"
#include "engine/text/TextAlignment.h"

namespace engine {

// Everything besides the string itself that decides how a text looks.
struct TextSettings {
    std::string family = "DejaVuSans";
    FontStyle style = FontStyle::Normal;
    int pixelSize = 32;        // em size in pixels
    bool rightToLeft = false;  // paragraph base direction; runs inside still follow their script
    TextAlignment alignment = TextAlignment::Left;
    int wrapWidth = 0;         // pixels; 0 keeps each paragraph on one line
    float lineSpacing = 1.0f;  // multiple of the font's own line distance

    bool operator==(const TextSettings&) const = default;
};

}  // namespace engine
