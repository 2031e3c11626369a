#include "engine/text/IconGlyphs.h"

#include <unordered_map>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::unordered_map<char32_t, std::shared_ptr<Texture>>& Pictures() {
    static std::unordered_map<char32_t, std::shared_ptr<Texture>> pictures;
    return pictures;
}

}  // namespace

void IconGlyphs::Register(char32_t codepoint, std::shared_ptr<Texture> picture) {
    Pictures()[codepoint] = std::move(picture);
}

std::shared_ptr<Texture> IconGlyphs::Find(std::string_view text) {
    // Icons are outside the Basic Multilingual Plane or in its private use area: four bytes or
    // three at most, so anything longer is ordinary text and costs no decoding.
    if (text.empty() || text.size() > 4 || Pictures().empty()) return nullptr;
    const std::u32string decoded = Utf8::Decode(text);
    if (decoded.size() != 1) return nullptr;
    const auto it = Pictures().find(decoded.front());
    return it != Pictures().end() ? it->second : nullptr;
}

void IconGlyphs::Clear() {
    Pictures().clear();
}

}  // namespace engine
