#include "engine/text/BidiParagraph.h"

#include <fribidi.h>

#include <algorithm>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {
namespace {

static_assert(std::is_same_v<FriBidiCharType, uint32_t>);
static_assert(std::is_same_v<FriBidiLevel, signed char>);

using Script = BidiParagraph::Script;

// Letters decide a run's script; digits, spaces, punctuation and marks take their neighbours'.
std::optional<Script> StrongScript(char32_t c) {
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return Script::Hebrew;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x0870 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFE)) {
        return Script::Arabic;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::Latin;
    if (c < 0x00C0 || c == 0x00D7 || c == 0x00F7) return std::nullopt;
    if (c >= 0x0300 && c <= 0x036F) return std::nullopt;  // combining marks
    if (c >= 0x2000 && c <= 0x2BFF) return std::nullopt;  // punctuation, symbols, arrows
    if (c >= 0x3000 && c <= 0x303F) return std::nullopt;
    if (c >= 0xFE00 && c <= 0xFE0F) return std::nullopt;  // variation selectors
    return Script::Latin;
}

}  // namespace

BidiParagraph::BidiParagraph(std::u32string text, bool rightToLeft)
    : text_(std::move(text)), rightToLeft_(rightToLeft) {
    const auto length = static_cast<FriBidiStrIndex>(text_.size());
    types_.resize(text_.size());
    levels_.assign(text_.size(), rightToLeft ? 1 : 0);
    if (text_.empty()) return;
    const std::vector<FriBidiChar> codes(text_.begin(), text_.end());
    const FriBidiChar* chars = codes.data();
    std::vector<FriBidiBracketType> brackets(text_.size());
    fribidi_get_bidi_types(chars, length, types_.data());
    fribidi_get_bracket_types(chars, length, types_.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types_.data(), brackets.data(), length, &base,
                                            levels_.data()) == 0) {
        // Without levels the whole paragraph reads in its base direction, which is still legible.
        Log::Warning("Text: bidi analysis failed; drawing the paragraph in its base direction");
        levels_.assign(text_.size(), rightToLeft ? 1 : 0);
    }
}

std::vector<BidiParagraph::Run> BidiParagraph::VisualRuns(int start, int end) const {
    start = std::clamp(start, 0, static_cast<int>(text_.size()));
    end = std::clamp(end, start, static_cast<int>(text_.size()));
    std::vector<Run> runs;
    if (start == end) return runs;

    // L1 rewrites the levels of the line's trailing white space, so it works on a copy.
    std::vector<FriBidiLevel> levels(levels_);
    const FriBidiParType base = rightToLeft_ ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types_.data(), end - start, start, base,
                             levels.data(), nullptr, nullptr) == 0) {
        levels = levels_;  // the paragraph's levels without L1 still order the runs soundly
    }

    std::vector<int> runLevels;
    std::optional<Script> current;  // the open run's script, once a letter has settled it
    for (int i = start; i < end; ++i) {
        const int level = levels[static_cast<size_t>(i)];
        // A combining mark stays with its base letter whatever block it comes from.
        const std::optional<Script> script = types_[static_cast<size_t>(i)] == FRIBIDI_TYPE_NSM
                                                 ? std::nullopt
                                                 : StrongScript(text_[static_cast<size_t>(i)]);
        const bool newRun =
            runs.empty() || level != runLevels.back() || (script && current && *script != *current);
        if (newRun) {
            runs.push_back({i, i + 1, (level & 1) != 0, script.value_or(Script::Latin)});
            runLevels.push_back(level);
            current = script;
            continue;
        }
        runs.back().end = i + 1;
        if (script && !current) {
            current = script;
            runs.back().script = *script;
        }
    }

    // L2: from the highest level down to the lowest odd one, reverse every stretch at or above it.
    const int highest = *std::max_element(runLevels.begin(), runLevels.end());
    int lowestOdd = highest + 1;
    for (int level : runLevels) {
        if (level & 1) lowestOdd = std::min(lowestOdd, level);
    }
    for (int level = highest; level >= lowestOdd; --level) {
        size_t i = 0;
        while (i < runs.size()) {
            if (runLevels[i] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runLevels[j] >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(j));
            std::reverse(runLevels.begin() + static_cast<std::ptrdiff_t>(i),
                         runLevels.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return runs;
}

const char* BidiParagraph::ScriptTag(Script script) {
    switch (script) {
        case Script::Arabic:
            return "Arab";
        case Script::Hebrew:
            return "Hebr";
        case Script::Latin:
            return "Latn";
    }
    return "Latn";
}

}  // namespace engine
