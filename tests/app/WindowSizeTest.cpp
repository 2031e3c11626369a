/*
 * Checks that one size option governs both the window and the headless screen, first through
 * ParseCommandLine alone and then through the running game, where the written screenshot and the
 * log must agree with the request. Refusals are checked at both levels too: the parser must name
 * the option, and the process must exit with code 2. A last test covers the preferences editor,
 * whose expected outcome depends on whether NEONHOCKEY_DEVTOOLS is defined.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

struct SizeCase {
    const char* value;
    int width;  // 0 when refused
    int height;
};

// The sizes a designer checks (16:9, 20:9, 21:9, a 4:3 tablet, a phone) pass; sizes no screen
// has and malformed values are refused with the option named.
TEST(WindowSizeTest, ParsesScreenSizesAndRefusesTheRest) {
    // Several rows sit near a limit: 200x200 passes while 199x400 does not, and 8193x4000 is
    // refused. 300x1300 is refused although other rows pass with shorter and longer sides: its
    // ratio is about 4.33, while the longest shape accepted here, 1080x2520, has about 2.33. The
    // separator must be a lower-case x.
    const SizeCase cases[] = {{"1920x1080", 1920, 1080},
                              {"1080x2400", 1080, 2400},
                              {"1080x2520", 1080, 2520},
                              {"1536x2048", 1536, 2048},
                              {"2048x1536", 2048, 1536},
                              {"200x200", 200, 200},
                              {"0x0", 0, 0},
                              {"-1080x1920", 0, 0},
                              {"1080x-1920", 0, 0},
                              {"100000x5", 0, 0},
                              {"8193x4000", 0, 0},
                              {"199x400", 0, 0},
                              {"300x1300", 0, 0},
                              {"1080", 0, 0},
                              {"1080x", 0, 0},
                              {"x1920", 0, 0},
                              {"1080X1920", 0, 0},
                              {"1080x1920x3", 0, 0},
                              {"wide", 0, 0},
                              {"", 0, 0},
                              {" 1080x1920", 0, 0}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.value);
        const CommandLine line = ParseCommandLine({"--size", c.value});
        // Width 0 marks a refusal, so the 0x0 row takes this path as well; the parsed options are
        // not looked at after an error.
        if (c.width == 0) {
            EXPECT_NE(line.error.find("--size"), std::string::npos) << line.error;
            continue;
        }
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.options.windowWidth, c.width);
        EXPECT_EQ(line.options.windowHeight, c.height);
        EXPECT_EQ(line.options.headlessWidth, c.width);
        EXPECT_EQ(line.options.headlessHeight, c.height);
    }
    EXPECT_NE(ParseCommandLine({"--size"}).error.find("--size needs a value"), std::string::npos);
}

// Width and height of a PNG file, from its header.
std::vector<uint32_t> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // A missing file, or one shorter than 24 bytes, gives an empty vector, which equals none of
    // the expected sizes and so fails the comparison.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {};
    // PNG stores the width at byte 16 and the height at byte 20, most significant byte first: 0,
    // 0, 7, 128 gives 7 * 256 + 128 = 1920.
    auto word = [&](int at) {
        return static_cast<uint32_t>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                     header[at + 3]);
    };
    return {word(16), word(20)};
}

// A headless run takes the size as its screen: the match is drawn at 16:9, 20:9, 21:9 and on a
// 4:3 tablet with that many pixels.
TEST(WindowSizeProcessTest, AHeadlessMatchIsDrawnAtTheSizeAsked) {
    const std::vector<std::vector<uint32_t>> sizes = {
        {1920, 1080}, {1080, 2400}, {2520, 1080}, {1536, 2048}};
    for (const std::vector<uint32_t>& size : sizes) {
        const std::string text = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        SCOPED_TRACE(text);
        // A directory for each size keeps a picture from an earlier round from being measured in
        // place of a missing one.
        ScratchDir dir;
        const std::string shot = dir.path() + "/shot.png";
        const ProcessResult run =
            RunGame("--headless --match --size " + text + " --frames 3 --data-dir " + dir.path() +
                    " --screenshot " + shot);
        ASSERT_EQ(run.code, 0) << run.output;
        EXPECT_EQ(PngSize(shot), size);
        EXPECT_NE(run.output.find("screen " + text), std::string::npos) << run.output;
    }
}

TEST(WindowSizeProcessTest, AnAbsurdSizeIsRefusedWithTwo) {
    const ProcessResult run = RunGame("--headless --size 100000x5");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("neonhockey: --size"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("device: "), std::string::npos) << "nothing was started";
}

// The editor opens over the store when the build has it, and is refused plainly when not.
TEST(PrefsEditorProcessTest, OpensWhenBuiltAndIsRefusedOtherwise) {
    ScratchDir dir;
    const ProcessResult run =
        RunGame("--prefs-editor --headless --frames 3 --data-dir " + dir.path());
#ifdef NEONHOCKEY_DEVTOOLS
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("scene 50 \"prefs-editor\""), std::string::npos) << run.output;
#else
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("--prefs-editor is a developer tool"), std::string::npos)
        << run.output;
#endif
    // This stands outside the #ifdef because the pair must be refused in either build.
    EXPECT_NE(ParseCommandLine({"--prefs-editor", "--match"}).error, "");
}

}  // namespace
}  // namespace app
