#pragma once

#include <string>
#include <string_view>

namespace engine {

// The shaper wants UTF-8 and the bidi algorithm wants code points; this converts between them.
class Utf8 {
public:
    // Malformed bytes become U+FFFD, so a damaged string still shows where it is damaged.
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
};

}  // namespace engine
