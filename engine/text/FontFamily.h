#pragma once

#include <array>
#include <string>

#include "engine/text/FontFace.h"
#include "engine/text/FontStyle.h"

namespace engine {

// The faces of a family, indexed by FontStyle, and the family that draws runs it has no glyphs for.
struct FontFamily {
    std::array<FontFace, 4> faces;
    std::string fallback;

    const FontFace& face(FontStyle style) const { return faces[static_cast<size_t>(style)]; }
};

}  // namespace engine
