#pragma once

#include <string>

namespace engine {

// One style of a family: a file in the font directory and what SDL_ttf has to fake on it.
struct FontFace {
    std::string file;
    bool synthesizeBold = false;
    bool synthesizeItalic = false;

    bool operator==(const FontFace&) const = default;
};

}  // namespace engine
