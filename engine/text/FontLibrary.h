#pragma once

#include <cstdint>
#include <string>

#include "engine/text/FontFamily.h"
#include "engine/text/FontStyle.h"

// SDL_ttf's own declaration, so users of this header need no SDL_ttf include path.
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's fonts: families of faces in one directory, each face opened once per pixel size.
// "DejaVuSans" (the default) covers Latin, Arabic and Hebrew; its italics are DejaVu slanted by
// SDL_ttf, because the Noto italics have no Arabic or Hebrew. "NotoSans" has true italics and
// falls back to "DejaVuSans" for runs it has no glyphs for.
class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "DejaVuSans";

    // Next to the executable (data/fonts) until set. A new directory closes every open font and
    // forgets the files that failed: they belong to the old one.
    static void SetFontDirectory(const std::string& path);
    static const std::string& fontDirectory();

    // Adds or replaces a family; its faces name files in the font directory.
    static void RegisterFamily(const std::string& name, const FontFamily& family);
    static bool HasFamily(const std::string& name);
    // The family that draws runs `family` has no glyphs for; empty when there is none.
    static std::string FallbackOf(const std::string& family);

    // The face of `family` for `style` at `pixelSize`, opened once and kept (non-owning).
    // Null, logged once, when its file cannot be opened; an unknown family gives the default.
    static TTF_Font* Get(const std::string& family, FontStyle style, int pixelSize);

    // Changes whenever a font may have changed, so layouts made before it can be dropped.
    static uint64_t generation();
    static int openFontCount();
    // Closes every font and ends the SDL_ttf session started here (the next Get starts another).
    static void Shutdown();
};

}  // namespace engine
