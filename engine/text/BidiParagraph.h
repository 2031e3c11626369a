#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One paragraph resolved by the Unicode bidi algorithm (FriBidi), cut into runs a shaper can take.
class BidiParagraph {
public:
    enum class Script { Latin, Arabic, Hebrew };

    // Characters [start, end) of the paragraph sharing one direction and one script.
    struct Run {
        int start = 0;
        int end = 0;
        bool rightToLeft = false;
        Script script = Script::Latin;
    };

    BidiParagraph(std::u32string text, bool rightToLeft);

    const std::u32string& text() const { return text_; }
    // The runs of the line [start, end) of this paragraph, in visual order from left to right.
    std::vector<Run> VisualRuns(int start, int end) const;

    static const char* ScriptTag(Script script);

private:
    std::u32string text_;
    bool rightToLeft_;
    std::vector<uint32_t> types_;
    std::vector<signed char> levels_;
};

}  // namespace engine
