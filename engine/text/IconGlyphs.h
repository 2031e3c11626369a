#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Texture;

// Pictures that stand in for private-use characters the way an icon font would: a text that is
// exactly one registered character is drawn as its picture, tinted like the text.
class IconGlyphs {
public:
    static void Register(char32_t codepoint, std::shared_ptr<Texture> picture);
    // The picture when `text` is exactly one registered character; null otherwise.
    static std::shared_ptr<Texture> Find(std::string_view text);
    static void Clear();
};

}  // namespace engine
