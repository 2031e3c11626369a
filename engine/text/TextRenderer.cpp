/*
 * Turns a UTF-8 string into positioned lines and runs plus one texture holding their coverage.
 * Layout splits the text into paragraphs, BreakLines picks ranges of code points, and LineRuns
 * turns a range into runs with a direction, script and font. Runs are first drawn to surfaces of
 * their own, placed relative to a provisional baseline. Once the bounds of the block are known,
 * lines and runs are shifted into texture coordinates and the surfaces merged by Blit. Measuring
 * and drawing both change state on shared font objects, so the two must not run concurrently on
 * the same font.
 */
#include "engine/text/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/BidiParagraph.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The family's face, and its fallback opened only once a run needs it.
class Fonts {
public:
    Fonts(const TextSettings& settings, TTF_Font* primary)
        : settings_(settings), primary_(primary) {}
    TTF_Font* primary() const { return primary_; }
    TTF_Font* fallback() {
        // The flag is set before the lookup, so a family without a usable fallback is looked up
        // once and not again for later runs.
        if (!fallbackLooked_) {
            fallbackLooked_ = true;
            const std::string family = FontLibrary::FallbackOf(settings_.family);
            if (!family.empty() && family != settings_.family) {
                fallback_ = FontLibrary::Get(family, settings_.style, settings_.pixelSize);
            }
        }
        return fallback_;
    }

private:
    // Held by reference: the settings must outlive this object, as they do within one Layout call.
    const TextSettings& settings_;
    TTF_Font* primary_;
    TTF_Font* fallback_ = nullptr;
    bool fallbackLooked_ = false;
};

// The script and font pointers are borrowed and not freed here. The text stays in logical order;
// reversing it for right-to-left runs is left to the shaper.
struct ShapedRun {
    std::string text;
    bool rightToLeft = false;
    const char* script = "Latn";
    TTF_Font* font = nullptr;
};

// Characters that need no glyph of their own: spaces, controls, joiners, direction marks.
bool NeedsNoGlyph(char32_t c) {
    // Without these exceptions a font lacking, say, U+200D (inside 0x2000 to 0x200F) or U+FE0F
    // would be rejected for a run it can otherwise draw.
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x034F || c == 0x061C ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// Checks the half-open range start to end; an empty range counts as covered.
bool Covers(TTF_Font* font, const std::u32string& text, int start, int end) {
    for (int i = start; i < end; ++i) {
        const char32_t c = text[static_cast<size_t>(i)];
        if (!NeedsNoGlyph(c) && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return false;
    }
    return true;
}

// A run is drawn with a single font, so the fallback has to cover the whole run. If it lacks even
// one character the run stays with the primary font, missing glyphs included.
TTF_Font* FontFor(Fonts& fonts, const std::u32string& text, const BidiParagraph::Run& run) {
    if (Covers(fonts.primary(), text, run.start, run.end)) return fonts.primary();
    TTF_Font* fallback = fonts.fallback();
    if (fallback && Covers(fallback, text, run.start, run.end)) return fallback;
    return fonts.primary();
}

// The range must be one whole line, because visual order is resolved per line. BreakLines calls
// this for candidate lines too, and Layout again for the chosen ones.
std::vector<ShapedRun> LineRuns(const BidiParagraph& paragraph, int start, int end, Fonts& fonts) {
    std::vector<ShapedRun> out;
    const std::u32string& text = paragraph.text();
    for (const BidiParagraph::Run& run : paragraph.VisualRuns(start, end)) {
        ShapedRun shaped;
        shaped.text = Utf8::Encode(std::u32string_view(text).substr(
            static_cast<size_t>(run.start), static_cast<size_t>(run.end - run.start)));
        shaped.rightToLeft = run.rightToLeft;
        shaped.script = BidiParagraph::ScriptTag(run.script);
        shaped.font = FontFor(fonts, text, run);
        out.push_back(std::move(shaped));
    }
    return out;
}

// Direction and script live on the font object, which runs share: set them before every use.
void PrepareFont(const ShapedRun& run) {
    TTF_SetFontDirection(run.font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(run.font, run.script);
}

// A run that cannot be measured counts as width 0, so it takes no room in wrapping or layout.
int RunWidth(const ShapedRun& run) {
    PrepareFont(run);
    int w = 0;
    int h = 0;
    return TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0 ? w : 0;
}

int LineWidth(const std::vector<ShapedRun>& runs) {
    int width = 0;
    for (const ShapedRun& run : runs) width += RunWidth(run);
    return width;
}

// No-break space (U+00A0) is left out, so words joined by it stay together.
bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == 0x3000;
}

// Greedy word wrap; the spaces a line breaks at belong to no line, and a lone word too long for
// the width gets a line of its own.
std::vector<std::pair<int, int>> BreakLines(const BidiParagraph& paragraph, Fonts& fonts,
                                            int wrapWidth) {
    const std::u32string& t = paragraph.text();
    const int n = static_cast<int>(t.size());
    // An empty paragraph still yields the range 0 to 0, which gives a blank line its height and
    // guarantees Layout at least one line.
    if (wrapWidth <= 0 || n == 0) return {{0, n}};
    auto at = [&t](int i) { return t[static_cast<size_t>(i)]; };
    std::vector<std::pair<int, int>> lines;
    int start = 0;
    while (start < n) {
        // The first word is taken unmeasured, which guarantees progress however narrow the width
        // is. Spaces before it can occur only at the start of a paragraph and are kept.
        int end = start;
        while (end < n && IsBreakSpace(at(end))) ++end;
        while (end < n && !IsBreakSpace(at(end))) ++end;
        for (;;) {
            int next = end;
            while (next < n && IsBreakSpace(at(next))) ++next;
            // Only spaces remain, so they are left off this line and skipped below, which ends the
            // outer loop.
            if (next == n) break;
            int nextEnd = next;
            while (nextEnd < n && !IsBreakSpace(at(nextEnd))) ++nextEnd;
            // The whole candidate is measured again, since shaping and run order depend on the
            // full line. With a width of 100, "aa bb cc" measuring 70 up to "bb" and 110 in full
            // gives the ranges 0 to 5 and 6 to 8.
            if (LineWidth(LineRuns(paragraph, start, nextEnd, fonts)) > wrapWidth) break;
            end = nextEnd;
        }
        lines.emplace_back(start, end);
        start = end;
        while (start < n && IsBreakSpace(at(start))) ++start;
    }
    return lines;
}

// Paragraphs split at '\n'; tabs read as spaces and other control characters draw nothing.
std::vector<std::u32string> Paragraphs(const std::string& text) {
    // Starting with one paragraph means text without '\n' gives one, and "a\n" gives two, the
    // second empty. A '\r' is dropped below, so "\r\n" acts as a single break.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : Utf8::Decode(text)) {
        if (c == U'\n') {
            paragraphs.emplace_back();
        } else if (c == U'\t') {
            paragraphs.back().push_back(U' ');
        } else if (c >= 0x20 && c != 0x7F) {
            paragraphs.back().push_back(c);
        }
    }
    return paragraphs;
}

// Expects the ARGB8888 layout that Render ensures, with alpha in the top byte. Rows are stepped by
// pitch, which is in bytes and may include padding.
int AlphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
    return static_cast<int>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
}

// SDL_ttf grows a run's surface past the font's height when marks stack above or below the line,
// and moves the baseline down only for growth at the top; the ink shows which side grew.
int BaselineShift(const SDL_Surface& surface, int fontHeight) {
    const int overflow = surface.h - fontHeight;
    if (overflow <= 0) return 0;
    auto rowHasInk = [&surface](int y) {
        for (int x = 0; x < surface.w; ++x) {
            if (AlphaAt(surface, x, y) > 0) return true;
        }
        return false;
    };
    const bool inkAtTop = rowHasInk(0);
    const bool inkAtBottom = rowHasInk(surface.h - 1);
    // With a font height of 40 and a surface of 46, ink in row 0 gives a shift of 6, while ink in
    // the last row alone gives 0. Ink in both or neither counts as growth at the top.
    return inkAtTop || !inkAtBottom ? overflow : 0;
}

// Returns null when SDL_ttf draws nothing or the conversion fails; Layout then falls back to the
// measured width.
SurfacePtr Render(const ShapedRun& run) {
    PrepareFont(run);
    SurfacePtr surface(
        TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return surface;
}

// A drawn run waiting for the block's size to be known.
struct Placed {
    SurfacePtr surface;
    // An index into the layout's runs, because pointers would dangle as that vector grows.
    size_t run = 0;
    int top = 0;  // relative to its line's baseline
};

void Blit(Texture& texture, const SDL_Surface& surface, int left, int top) {
    const int width = texture.width();
    uint8_t* pixels = texture.pixels().data();
    // Clips to the texture on both sides: a top of -3 starts at source row 3. Only alpha is
    // written, so the white fill made beforehand stays intact.
    for (int y = std::max(0, -top); y < surface.h && top + y < texture.height(); ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        uint8_t* dst = pixels + (static_cast<size_t>(top + y) * static_cast<size_t>(width)) * 4;
        for (int x = std::max(0, -left); x < surface.w && left + x < width; ++x) {
            uint8_t& alpha = dst[static_cast<size_t>(left + x) * 4 + 3];
            // Overhanging neighbours (italics) overlap: keep the stronger coverage.
            alpha = std::max(alpha, static_cast<uint8_t>(src[x] >> 24));
        }
    }
}

}  // namespace

TextLayout TextRenderer::Layout(const std::string& text, const TextSettings& settings) {
    TextLayout layout;
    TTF_Font* primary = FontLibrary::Get(settings.family, settings.style, settings.pixelSize);
    if (!primary || text.empty()) return layout;
    Fonts fonts(settings, primary);

    // Zero, negative, NaN and infinite spacing all fall back to 1, which keeps lround within
    // meaningful input.
    const float spacing = settings.lineSpacing > 0.0f && std::isfinite(settings.lineSpacing)
                              ? settings.lineSpacing
                              : 1.0f;
    // Taken from the primary font alone, so lines using the fallback keep the same distance. A
    // line skip of 38 with spacing 1.5 gives 57.
    const int pitch =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(primary) * spacing)));
    const int ascent = TTF_FontAscent(primary);
    const int below = TTF_FontHeight(primary) - ascent;

    std::vector<Placed> placed;
    for (const std::u32string& chars : Paragraphs(text)) {
        const BidiParagraph paragraph(chars, settings.rightToLeft);
        for (const auto& [start, end] : BreakLines(paragraph, fonts, settings.wrapWidth)) {
            const int lineIndex = static_cast<int>(layout.lines.size());
            int x = 0;
            for (ShapedRun& run : LineRuns(paragraph, start, end, fonts)) {
                SurfacePtr surface = Render(run);
                const int width = surface ? surface->w : RunWidth(run);
                if (!surface && width > 0) {
                    Log::Warning("Text: could not draw \"", run.text, "\": ", TTF_GetError());
                }
                // Moves the text out of the run, so the warning above has to come first. Here x is
                // still relative to the line's left edge.
                layout.runs.push_back(
                    {std::move(run.text), run.rightToLeft, run.script, lineIndex, x, width});
                if (surface) {
                    // The lock is kept until the run has been blitted, since BaselineShift and
                    // Blit read the pixels directly.
                    if (SDL_MUSTLOCK(surface.get())) SDL_LockSurface(surface.get());
                    const int top = -(TTF_FontAscent(run.font) +
                                      BaselineShift(*surface, TTF_FontHeight(run.font)));
                    placed.push_back({std::move(surface), layout.runs.size() - 1, top});
                }
                x += width;
            }
            layout.lines.push_back({0, lineIndex * pitch, x});
        }
    }

    // The bounds start from the primary font's box and grow only for runs reaching beyond it. With
    // ascent 30, 8 below and pitch 40, two lines span -30 to 48: height 78, baselines 30 and 70.
    int top = -ascent;
    int bottom = (static_cast<int>(layout.lines.size()) - 1) * pitch + below;
    for (const Placed& p : placed) {
        const int runTop =
            layout.lines[static_cast<size_t>(layout.runs[p.run].line)].baseline + p.top;
        top = std::min(top, runTop);
        bottom = std::max(bottom, runTop + p.surface->h);
    }
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = bottom - top;
    layout.lineHeight = pitch;
    for (TextLine& line : layout.lines) {
        line.baseline -= top;
        const int room = layout.width - line.width;
        line.x = settings.alignment == TextAlignment::Left     ? 0
                 : settings.alignment == TextAlignment::Center ? room / 2
                                                               : room;
    }
    // Needs the aligned line positions, so it has to follow the loop above.
    for (TextRun& run : layout.runs) run.x += layout.lines[static_cast<size_t>(run.line)].x;
    layout.baseline = layout.lines.front().baseline;
    // The texture stays null, so empty() is true even though lines, runs and height are filled in.
    if (layout.width == 0) return layout;  // nothing but zero-width characters

    layout.texture = Texture::Create(layout.width, layout.height, "text");
    // White under zero alpha too, so filtering at glyph edges never pulls in a dark fringe.
    auto& pixels = layout.texture->pixels();
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    for (const Placed& p : placed) {
        const TextRun& run = layout.runs[p.run];
        const TextLine& line = layout.lines[static_cast<size_t>(run.line)];
        Blit(*layout.texture, *p.surface, run.x, line.baseline + p.top);
        if (SDL_MUSTLOCK(p.surface.get())) SDL_UnlockSurface(p.surface.get());
    }
    return layout;
}

}  // namespace engine
