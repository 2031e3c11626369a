/*
 * Lays out short strings in several scripts and checks the runs, lines, sizes and pixels that come
 * back. A test builds a TextSettings with the fixture's helper, passes it to TextRenderer::Layout
 * or TextCache::Get, then compares the result with expected text or with another measured layout.
 * The font directory and the cache are static state shared by the whole process, so the fixture
 * puts both back before and after each test. Log output is captured where a failure has to be
 * reported a certain number of times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextRenderer.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

const std::string kFontDirectory = NEONHOCKEY_BINARY_DIR "/data/fonts";

// Holds just what can be written down by hand. A run's x and width depend on font metrics, so the
// test derives them from neighbouring runs instead.
struct ExpectedRun {
    std::string text;
    bool rightToLeft;
    std::string script;
};

bool operator==(const ExpectedRun& e, const TextRun& r) {
    return e.text == r.text && e.rightToLeft == r.rightToLeft && e.script == r.script;
}

// Gives failure messages the position and width too, which the comparison above leaves out.
std::string Describe(const TextRun& r) {
    return '"' + r.text + "\" " + (r.rightToLeft ? "RTL " : "LTR ") + r.script +
           " x=" + std::to_string(r.x) + " w=" + std::to_string(r.width);
}

// Ink rows and columns of a texture: the smallest box holding every pixel with alpha.
struct Ink {
    // -1 marks an edge not yet found. All four are set together, so testing left is enough, and
    // the bounds include the pixels they name.
    int left = -1, right = -1, top = -1, bottom = -1;
    bool any() const { return left >= 0; }
};

Ink InkOf(const Texture& t) {
    Ink ink;
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            // Pixels are four bytes each in row order, with alpha last: in a texture 10 wide,
            // pixel (2, 1) has its alpha at (1 * 10 + 2) * 4 + 3 = 51.
            if (t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3] == 0) continue;
            // The first inked pixel seeds all four edges. Without this, std::min would keep left
            // and top at -1 for good.
            if (!ink.any()) ink = {x, x, y, y};
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The alpha of columns [from, from + width) of every row.
std::vector<uint8_t> AlphaColumns(const Texture& t, int from, int width) {
    std::vector<uint8_t> out;
    for (int y = 0; y < t.height(); ++y) {
        // Coverage is reduced to inked or not, so only glyph shapes are compared. Textures of
        // different heights give vectors of different lengths and so never compare equal.
        for (int x = from; x < from + width; ++x) out.push_back(t.GetPixel(x, y).a > 0 ? 1 : 0);
    }
    return out;
}

// Restores the static font directory and cache on both sides of a test, so one that points at a
// missing folder or shrinks the cache can't affect the next. Clearing first also lets the cache
// tests count hits and misses from zero.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontLibrary::SetFontDirectory(kFontDirectory);
        TextCache::SetCapacity(TextCache::kDefaultCapacity);
        TextCache::Clear();
    }
    void TearDown() override {
        FontLibrary::SetFontDirectory(kFontDirectory);
        TextCache::SetCapacity(TextCache::kDefaultCapacity);
        TextCache::Clear();
    }

    static TextSettings Settings(bool rightToLeft = false, int pixelSize = 32) {
        TextSettings s;
        s.rightToLeft = rightToLeft;
        s.pixelSize = pixelSize;
        return s;
    }
    // Measures through Layout rather than TextCache::Get, with the width of the whole block as the
    // result.
    static int Width(const std::string& text, const TextSettings& s = Settings()) {
        return TextRenderer::Layout(text, s).width;
    }
};

// ---- bidi runs ------------------------------------------------------------------------------

// Under an RTL base the spaces between Arabic and Latin words resolve to the paragraph's
// direction, so they travel with the Arabic runs; under an LTR base with the Latin ones.
TEST_F(TextTest, MixedLinesSplitIntoRunsInVisualOrder) {
    struct Case {
        const char* name;
        std::string text;
        bool rightToLeft;
        // Listed from left to right as seen on screen, while the text inside each run stays in
        // reading order. A right-to-left run ending in a space therefore shows that space at its
        // left edge.
        std::vector<ExpectedRun> runs;
    };
    // In the Arabic and Hebrew case both words and the space between them form one right-to-left
    // stretch even though the base is left to right. The stretch is reversed as a whole, which
    // puts the Hebrew first, and the script change then cuts it in two.
    const Case cases[] = {
        {"arabic paragraph with a latin word",
         "مرحبا hello عالم",
         true,
         {{" عالم", true, "Arab"}, {"hello", false, "Latn"}, {"مرحبا ", true, "Arab"}}},
        {"latin paragraph with an arabic word",
         "hello مرحبا world",
         false,
         {{"hello ", false, "Latn"}, {"مرحبا", true, "Arab"}, {" world", false, "Latn"}}},
        {"hebrew paragraph with a latin word",
         "שלום world",
         true,
         {{"world", false, "Latn"}, {"שלום ", true, "Hebr"}}},
        {"arabic then hebrew share a level but not a script",
         "مرحبا שלום",
         false,
         {{"שלום", true, "Hebr"}, {"مرحبا ", true, "Arab"}}},
        {"numbers read left to right inside arabic",
         "عدد 42",
         true,
         {{"42", false, "Latn"}, {"عدد ", true, "Arab"}}},
        {"pure latin", "hello, world!", false, {{"hello, world!", false, "Latn"}}},
        {"pure latin under an rtl base", "hello world", true, {{"hello world", false, "Latn"}}},
        {"marks stay with their letter", "שָׁלוֹם", true, {{"שָׁלוֹם", true, "Hebr"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayout layout = TextRenderer::Layout(c.text, Settings(c.rightToLeft));
        // These must be ASSERTs, because the code below indexes lines[0] and runs[i].
        ASSERT_EQ(layout.lines.size(), 1u);
        ASSERT_EQ(layout.runs.size(), c.runs.size());
        // Starts at the line's own x and adds each width in turn: runs 40, 60 and 45 wide from x 0
        // must sit at 0, 40 and 100, and the line must be 145 wide.
        int x = layout.lines[0].x;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const TextRun& run = layout.runs[i];
            EXPECT_TRUE(c.runs[i] == run) << "run " << i << ": " << Describe(run);
            EXPECT_EQ(run.x, x) << "runs are laid side by side, left to right";
            EXPECT_GT(run.width, 0);
            x += run.width;
        }
        EXPECT_EQ(x - layout.lines[0].x, layout.lines[0].width);
    }
}

// Hebrew letters do not join, so the two-letter word must show its second letter on the left.
TEST_F(TextTest, RightToLeftRunDrawsItsFirstLetterOnTheRight) {
    const TextLayout word = TextRenderer::Layout("אב", Settings(true));
    const TextLayout alef = TextRenderer::Layout("א", Settings(true));
    const TextLayout bet = TextRenderer::Layout("ב", Settings(true));
    ASSERT_FALSE(word.empty());
    // The column ranges below rely on this sum: the second letter takes columns 0 to bet.width - 1
    // and the first letter takes the rest.
    ASSERT_EQ(word.width, alef.width + bet.width);
    EXPECT_EQ(AlphaColumns(*word.texture, 0, bet.width), AlphaColumns(*bet.texture, 0, bet.width));
    EXPECT_EQ(AlphaColumns(*word.texture, bet.width, alef.width),
              AlphaColumns(*alef.texture, 0, alef.width));
}

// Lam followed by alef is one ligature only when the run is shaped as Arabic.
TEST_F(TextTest, ArabicRunsAreShapedAsArabic) {
    // Checked under both base directions, since shaping has to follow the script of the run and
    // not the direction of the paragraph. The 5 pixels rule out a difference caused by rounding
    // alone.
    EXPECT_LT(Width("لا"), Width("ل") + Width("ا") - 5);
    EXPECT_LT(Width("لا", Settings(true)),
              Width("ل", Settings(true)) + Width("ا", Settings(true)) - 5);
}

// ---- drawing --------------------------------------------------------------------------------

TEST_F(TextTest, DrawsWhiteGlyphsWithCoverageInATightBox) {
    const TextLayout layout = TextRenderer::Layout("Hello", Settings(false, 32));
    ASSERT_FALSE(layout.empty());
    EXPECT_EQ(layout.texture->width(), layout.width);
    EXPECT_EQ(layout.texture->height(), layout.height);
    // The limits are loose on purpose of scale: they tie the size to 32 pixel text without fixing
    // exact glyph metrics.
    EXPECT_GT(layout.width, 50);
    EXPECT_LT(layout.width, 160);
    EXPECT_GE(layout.height, 32);
    EXPECT_LT(layout.height, 64);
    // The baseline is counted in rows down from the top of the texture, so it falls in the lower
    // half.
    EXPECT_GT(layout.baseline, layout.height / 2);
    EXPECT_LT(layout.baseline, layout.height);

    const Ink ink = InkOf(*layout.texture);
    ASSERT_TRUE(ink.any());
    EXPECT_LE(ink.bottom, layout.baseline) << "no descenders in Hello";
    // The letters stand on the baseline, so with a baseline of 30 the lowest inked row has to be
    // 28, 29 or 30.
    EXPECT_GE(ink.bottom, layout.baseline - 2);
    // At least one pixel must reach full coverage, otherwise text that is faint all over would
    // pass.
    bool opaque = false;
    for (size_t i = 0; i < layout.texture->pixels().size(); i += 4) {
        const auto* p = &layout.texture->pixels()[i];
        // White is required of transparent pixels as well. ASSERT stops at the first mismatch
        // rather than reporting every pixel.
        ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "glyphs are tinted by the caller";
        opaque = opaque || p[3] == 255;
    }
    EXPECT_TRUE(opaque);
}

// Each family's bold is wider than its normal face; italics draw, and the Noto family draws
// Arabic with DejaVu, since Noto Sans has no Arabic glyphs.
TEST_F(TextTest, StylesAndFamilies) {
    for (const char* family : {"DejaVuSans", "NotoSans"}) {
        SCOPED_TRACE(family);
        TextSettings s = Settings();
        s.family = family;
        const int normal = Width("Neon hockey", s);
        s.style = FontStyle::Bold;
        EXPECT_GT(Width("Neon hockey", s), normal);
        for (FontStyle style : {FontStyle::Italic, FontStyle::BoldItalic}) {
            s.style = style;
            const TextLayout italic = TextRenderer::Layout("Neon hockey", s);
            ASSERT_FALSE(italic.empty());
            EXPECT_TRUE(InkOf(*italic.texture).any());
        }
    }
    TextSettings noto = Settings(true);
    noto.family = "NotoSans";
    const TextLayout arabic = TextRenderer::Layout("مرحبا عالم", noto);
    // Settings(true) keeps the default family, so equal widths show that both families end up with
    // the same Arabic glyphs.
    EXPECT_EQ(arabic.width, Width("مرحبا عالم", Settings(true)));
    // Borrowing glyphs from another font must not split the text into more runs.
    ASSERT_EQ(arabic.runs.size(), 1u);
    EXPECT_EQ(arabic.runs[0].script, "Arab");
}

// Marks stacked above the line grow the box upward; the letter keeps its place on the baseline.
TEST_F(TextTest, StackedMarksAreNotClippedNorShiftTheBaseline) {
    struct Case {
        std::string plain, marked;
        bool rightToLeft;
    };
    const Case cases[] = {{"ل", "لًّ", true}, {"A", "Ấ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        const TextLayout plain = TextRenderer::Layout(c.plain, Settings(c.rightToLeft));
        // The added "x " reaches no lower than the baseline, so the lowest ink still gives the
        // depth of the letter under test.
        const TextLayout marked = TextRenderer::Layout("x " + c.marked, Settings(c.rightToLeft));
        ASSERT_FALSE(plain.empty());
        ASSERT_FALSE(marked.empty());
        EXPECT_GT(marked.height, plain.height);
        EXPECT_GT(marked.baseline, plain.baseline);
        // Ink in the very first row means the box grew by no more than the marks need.
        EXPECT_EQ(InkOf(*marked.texture).top, 0);
        // Depth is taken relative to each baseline because the baselines differ: bottom 38 with
        // baseline 30 and bottom 49 with baseline 41 both give 8.
        EXPECT_EQ(InkOf(*marked.texture).bottom - marked.baseline,
                  InkOf(*plain.texture).bottom - plain.baseline);
    }
}

// ---- lines ----------------------------------------------------------------------------------

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
    struct Case {
        const char* name;
        std::string text;
        bool rightToLeft;
        std::string widthOf;  // the wrap width is this text's width plus a little
        std::vector<std::string> lines;
    };
    // The expected lines hold no space at a break, so the space that is wrapped on must vanish
    // from the runs. In the hard break case the width would fit all three words, which leaves the
    // newline as the sole reason to split.
    const Case cases[] = {
        {"latin",
         "one two three four five",
         false,
         "three four",
         {"one two", "three four", "five"}},
        {"arabic starts with its first words",
         "واحد اثنان ثلاثة أربعة",
         true,
         "واحد اثنان",
         {"واحد اثنان", "ثلاثة أربعة"}},
        {"a long word overflows alone",
         "a incomprehensibilities b",
         false,
         "a b",
         {"a", "incomprehensibilities", "b"}},
        {"hard breaks stay", "one\ntwo three", false, "one two three", {"one", "two three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings s = Settings(c.rightToLeft);
        // Width runs before the assignment, so the sample text is measured with wrapWidth still at
        // its default.
        s.wrapWidth = Width(c.widthOf, s) + 4;
        const TextLayout layout = TextRenderer::Layout(c.text, s);
        ASSERT_EQ(layout.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // Joining runs in stored order gives the reading order here because each expected line
            // has a single direction. A mixed line would come out in visual order.
            std::string text;
            for (const TextRun& run : layout.runs) {
                if (run.line == static_cast<int>(i)) text += run.text;
            }
            EXPECT_EQ(text, c.lines[i]);
            // A word is never cut, so this one may be wider than the limit.
            if (c.lines[i] != "incomprehensibilities") {
                EXPECT_LE(layout.lines[i].width, s.wrapWidth);
            }
            if (i > 0) {
                EXPECT_EQ(layout.lines[i].baseline - layout.lines[i - 1].baseline,
                          layout.lineHeight);
            }
        }
    }
    TextSettings s = Settings();
    s.wrapWidth = 10;
    EXPECT_GT(TextRenderer::Layout("incomprehensibilities", s).width, 10);
}

TEST_F(TextTest, AlignsEachLineWithinTheBlock) {
    struct Case {
        TextAlignment alignment;
        int (*expectedX)(int blockWidth, int lineWidth);
    };
    const Case cases[] = {
        {TextAlignment::Left, [](int, int) { return 0; }},
        {TextAlignment::Center, [](int block, int line) { return (block - line) / 2; }},
        {TextAlignment::Right, [](int block, int line) { return block - line; }},
    };
    for (const Case& c : cases) {
        // The base is right to left, yet Left must still mean x = 0: alignment names a physical
        // side and isn't mirrored.
        TextSettings s = Settings(true);
        s.alignment = c.alignment;
        // The longer line sets the block width, so it stays at x 0 under every alignment. With a
        // block of 300 and a second line of 80, that line moves to 110 when centred and 220 when
        // right aligned.
        const TextLayout layout = TextRenderer::Layout("a much longer first line\nshort", s);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[0].x, 0);
        EXPECT_EQ(layout.lines[1].x, c.expectedX(layout.width, layout.lines[1].width));
        EXPECT_EQ(layout.runs.back().x, layout.lines[1].x);
        const Ink ink = InkOf(*layout.texture);
        EXPECT_LE(ink.bottom - layout.lines[1].baseline, 10) << "second line drawn where reported";
    }
}

TEST_F(TextTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    TextSettings s = Settings();
    const TextLayout single = TextRenderer::Layout("one\ntwo", s);
    s.lineSpacing = 2.0f;
    const TextLayout doubled = TextRenderer::Layout("one\ntwo", s);
    // Each height is rounded to whole pixels, so the doubled one may be off by one from twice the
    // single one.
    EXPECT_NEAR(doubled.lineHeight, 2 * single.lineHeight, 1);
    // Two lines have one gap between them, so the block grows by the change in that gap and by
    // nothing above the first line or below the last.
    EXPECT_EQ(doubled.height - single.height, doubled.lineHeight - single.lineHeight);
    EXPECT_EQ(doubled.lines[1].baseline - doubled.lines[0].baseline, doubled.lineHeight);
}

// ---- odd input ------------------------------------------------------------------------------

TEST_F(TextTest, EmptyOrDamagedInputIsHandled) {
    LogCapture log;
    EXPECT_TRUE(TextRenderer::Layout("", Settings()).empty());
    EXPECT_TRUE(log.lines().empty());

    // C3 opens a two-byte UTF-8 sequence that 28 can't continue, and FF never occurs in UTF-8. The
    // literal is split because "\xFFcd" would read c and d as further hex digits.
    const TextLayout damaged = TextRenderer::Layout(
        "ab\xC3\x28\xFF"
        "cd",
        Settings());
    ASSERT_FALSE(damaged.empty());
    EXPECT_GT(damaged.width, Width("abcd"));

    // Drops whatever the damaged text logged, so the single error counted below belongs to the
    // zero pixel size.
    log.Clear();
    EXPECT_TRUE(TextRenderer::Layout("hello", Settings(false, 0)).empty());
    EXPECT_EQ(Logged(log, LogLevel::Error), 1);
}

TEST_F(TextTest, MissingFontsLogAndDrawNothingUntilFound) {
    LogCapture log;
    FontLibrary::SetFontDirectory(kFontDirectory + "/no-such-folder");
    EXPECT_TRUE(TextCache::Get("hello", Settings())->empty());
    EXPECT_TRUE(TextRenderer::Layout("hello", Settings()).empty());
    // Two attempts were made, one through the cache and one direct, and together they may log the
    // missing file once.
    EXPECT_EQ(Logged(log, LogLevel::Error, "DejaVuSans.ttf"), 1)
        << "reported once, not on every draw";
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);

    FontLibrary::SetFontDirectory(kFontDirectory);
    // The same key gave an empty layout above, so success here means that result isn't served
    // again once the directory changes.
    EXPECT_FALSE(TextCache::Get("hello", Settings())->empty()) << "the empty layout was dropped";
}

TEST_F(TextTest, UnknownFamilyDrawsInTheDefaultOne) {
    LogCapture log;
    TextSettings s = Settings();
    s.family = "Comic";
    EXPECT_EQ(Width("hello", s), Width("hello"));
    EXPECT_EQ(Logged(log, LogLevel::Warning, "Comic"), 1);
}

// ---- cache ----------------------------------------------------------------------------------

TEST_F(TextTest, CacheSharesLayoutsPerKey) {
    // Holding the pointer keeps the layout alive, so its address can't be reused and the
    // inequality checks below are meaningful.
    const auto first = TextCache::Get("score 3", Settings());
    const auto again = TextCache::Get("score 3", Settings());
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(TextCache::hits(), 1u);
    EXPECT_EQ(TextCache::misses(), 1u);

    TextSettings other = Settings();
    // Each entry changes one setting, and each must lead to a separate layout. A setting added to
    // the key needs an entry here and a higher miss count below.
    void (*const changes[])(TextSettings&) = {
        [](TextSettings& s) { s.pixelSize = 20; },
        [](TextSettings& s) { s.style = FontStyle::Bold; },
        [](TextSettings& s) { s.rightToLeft = true; },
        [](TextSettings& s) { s.alignment = TextAlignment::Right; },
        [](TextSettings& s) { s.wrapWidth = 50; },
        [](TextSettings& s) { s.lineSpacing = 1.5f; },
        [](TextSettings& s) { s.family = "NotoSans"; },
    };
    for (const auto& change : changes) {
        other = Settings();
        change(other);
        EXPECT_NE(TextCache::Get("score 3", other).get(), first.get());
    }
    EXPECT_NE(TextCache::Get("score 4", Settings()).get(), first.get());
    EXPECT_EQ(TextCache::hits(), 1u);
    // One miss for the first request, seven for the changed settings and one for the other text.
    EXPECT_EQ(TextCache::misses(), 9u);
}

TEST_F(TextTest, CacheDropsTheLeastRecentlyUsed) {
    TextCache::SetCapacity(2);
    const auto a = TextCache::Get("a", Settings());
    const auto b = TextCache::Get("b", Settings());
    // With room for two, touching a makes b the one that c pushes out. The later request for b
    // then has to build a new layout, while a is still found.
    TextCache::Get("a", Settings());  // b is now the oldest
    TextCache::Get("c", Settings());
    EXPECT_EQ(TextCache::size(), 2u);
    EXPECT_EQ(TextCache::Get("a", Settings()).get(), a.get());
    EXPECT_NE(TextCache::Get("b", Settings()).get(), b.get());
    ASSERT_FALSE(b->empty()) << "a layout held by its user outlives its entry";
    EXPECT_GT(b->width, 0);

    TextCache::Clear();
    EXPECT_EQ(TextCache::size(), 0u);
    EXPECT_EQ(TextCache::hits(), 0u);
    EXPECT_NE(TextCache::Get("a", Settings()).get(), a.get());
}

}  // namespace
}  // namespace engine
