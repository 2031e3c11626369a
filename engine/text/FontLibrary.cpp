/*
 * Opens fonts on demand and keeps them for reuse, in one state object shared by the static
 * methods. Get turns a family and style into a face, builds a key from its path, size and
 * synthetic style, and opens the file only when that key is new. Changing the directory,
 * registering a family or shutting down raises the generation, so holders can tell that older
 * layouts are stale. A directory change and a shutdown also close the fonts, which ends the life
 * of pointers Get returned.
 */
#include "engine/text/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FontCloser {
    // After a full TTF_Quit FreeType has already freed the face.
    void operator()(TTF_Font* font) const {
        if (TTF_WasInit()) TTF_CloseFont(font);
    }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
using FaceKey = std::tuple<std::string, int, int>;  // path, pixel size, synthesised style

FontFace Face(std::string file, bool bold = false, bool italic = false) {
    return {std::move(file), bold, italic};
}

std::map<std::string, FontFamily> BuiltInFamilies() {
    std::map<std::string, FontFamily> families;
    // Faces stand in FontStyle order: Normal, Bold, Italic, BoldItalic. The last two reuse the
    // upright files with the italic flag set.
    families["DejaVuSans"] = {
        {Face("DejaVuSans.ttf"), Face("DejaVuSans-Bold.ttf"), Face("DejaVuSans.ttf", false, true),
         Face("DejaVuSans-Bold.ttf", false, true)},
        ""};
    families["NotoSans"] = {{Face("NotoSans-Regular.ttf"), Face("NotoSans-Bold.ttf"),
                             Face("NotoSans-Italic.ttf"), Face("NotoSans-BoldItalic.ttf")},
                            "DejaVuSans"};
    return families;
}

std::string DefaultDirectory() {
    std::string dir = "data/fonts";
    // SDL's base path ends with a separator, so the relative part is appended directly. Without a
    // base path the directory stays relative to the working directory.
    if (char* base = SDL_GetBasePath()) {
        dir = std::string(base) + dir;
        SDL_free(base);
    }
    return dir;
}

struct State {
    std::string directory = DefaultDirectory();
    std::map<std::string, FontFamily> families = BuiltInFamilies();
    std::map<FaceKey, FontPtr> fonts;  // a null entry remembers a face that could not be opened
    std::set<std::string> reportedFamilies;
    uint64_t generation = 1;
    bool ttfStarted = false;
};

State& S() {
    static State state;
    return state;
}

bool StartTtf() {
    State& s = S();
    // Only a successful start is remembered, so after a failure the next uncached Get tries again.
    if (s.ttfStarted) return true;
    if (TTF_Init() != 0) {
        Log::Error("Text: SDL_ttf could not start: ", TTF_GetError());
        return false;
    }
    s.ttfStarted = true;
    return true;
}

std::string JoinPath(const std::string& dir, const std::string& file) {
    if (dir.empty()) return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

}  // namespace

void FontLibrary::SetFontDirectory(const std::string& path) {
    State& s = S();
    if (path == s.directory) return;
    s.fonts.clear();
    s.directory = path;
    ++s.generation;
}

const std::string& FontLibrary::fontDirectory() {
    return S().directory;
}

void FontLibrary::RegisterFamily(const std::string& name, const FontFamily& family) {
    State& s = S();
    // Open fonts can stay: they are keyed by file path, not by family name, so new faces simply
    // lead to other keys.
    s.families[name] = family;
    s.reportedFamilies.erase(name);
    ++s.generation;
}

bool FontLibrary::HasFamily(const std::string& name) {
    return S().families.count(name) > 0;
}

std::string FontLibrary::FallbackOf(const std::string& family) {
    const auto& families = S().families;
    const auto it = families.find(family);
    return it == families.end() ? std::string() : it->second.fallback;
}

TTF_Font* FontLibrary::Get(const std::string& family, FontStyle style, int pixelSize) {
    State& s = S();
    if (pixelSize <= 0) {
        Log::Error("Text: font size must be positive, got ", pixelSize);
        return nullptr;
    }
    auto familyIt = s.families.find(family);
    if (familyIt == s.families.end()) {
        // The insert succeeds only the first time, so each unknown name is warned about once.
        if (s.reportedFamilies.insert(family).second) {
            Log::Warning("Text: unknown font family \"", family, "\", using ", kDefaultFamily);
        }
        familyIt = s.families.find(kDefaultFamily);
        if (familyIt == s.families.end()) return nullptr;
    }
    const FontFace& face = familyIt->second.face(style);
    // Bold italic DejaVuSans, for example, opens DejaVuSans-Bold.ttf with only TTF_STYLE_ITALIC
    // here, as the weight is already in the file.
    const int synthetic =
        (face.synthesizeBold ? TTF_STYLE_BOLD : 0) | (face.synthesizeItalic ? TTF_STYLE_ITALIC : 0);
    // A slanted face is its own font object, so alternating styles never flush a glyph cache.
    FaceKey key{JoinPath(s.directory, face.file), pixelSize, synthetic};
    // A remembered failure is found here too and returns null without another attempt or log line.
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second.get();
    if (!StartTtf()) return nullptr;

    FontPtr font(TTF_OpenFont(std::get<0>(key).c_str(), pixelSize));
    if (!font) {
        Log::Error("Text: cannot open font \"", std::get<0>(key), "\" at ", pixelSize,
                   " px: ", TTF_GetError());
    } else if (synthetic != 0) {
        TTF_SetFontStyle(font.get(), synthetic);
    }
    // Taken before the move empties the pointer; a null result is stored as well.
    TTF_Font* raw = font.get();
    s.fonts.emplace(std::move(key), std::move(font));
    return raw;
}

uint64_t FontLibrary::generation() {
    return S().generation;
}

int FontLibrary::openFontCount() {
    int count = 0;
    for (const auto& [key, font] : S().fonts) count += font ? 1 : 0;
    return count;
}

void FontLibrary::Shutdown() {
    State& s = S();
    // Fonts must close while SDL_ttf is still running, so this comes before TTF_Quit. The
    // directory and the families are kept.
    s.fonts.clear();
    ++s.generation;
    if (s.ttfStarted) {
        TTF_Quit();
        s.ttfStarted = false;
    }
}

}  // namespace engine
