/*
 * Pins down which combinations of command line options are accepted and what the refusals say. A
 * table of argument lists goes straight through ParseCommandLine, so those cases start no game.
 * One further test runs the built program to see that a parse error reaches the player as a
 * message and an exit code.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

// One row of the table: the arguments as they follow the program name, already split, so an empty
// string stands for an empty argument.
struct ModeCase {
    std::vector<std::string> args;
    std::string refusal;  // a fragment of the error; empty when the line is accepted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeCase. Failures then list the arguments instead of the bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.args);
}

class CommandLineModesTest : public ::testing::TestWithParam<ModeCase> {};

// Options that would do nothing in the mode given are refused, with the option named.
TEST_P(CommandLineModesTest, AcceptsWhatActsAndRefusesWhatWouldDoNothing) {
    const ModeCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args);
    // The empty fragment needs its own branch: find("") succeeds on any string, so the search
    // below would pass even for a line that was wrongly refused.
    if (c.refusal.empty()) {
        EXPECT_EQ(line.error, "");
    } else {
        // Only a fragment is compared, which leaves the rest of the wording free to change. The
        // whole error is printed on failure.
        EXPECT_NE(line.error.find(c.refusal), std::string::npos) << line.error;
    }
}

// Numeric options are tried around their limits: puck 14 passes and 15 fails, skill 0 and 1 pass
// while -0.1 and 1.01 fail, and 0 and 1001 matches both fail. Text such as "nan" or "0.5x" checks
// that the whole value must be a usable number. An option at the end of the line expects "needs a
// value", unlike one followed by an empty string. Some pairs appear in both orders, as with
// --match and --showcase. Tests are named by index, so a row inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Combinations, CommandLineModesTest,
    ::testing::Values(
        ModeCase{{"--match", "--autoplay"}, ""}, ModeCase{{"--match", "--two-players"}, ""},
        ModeCase{{"--match", "--cup", "--difficulty", "hard", "--powerup", "3"}, ""},
        ModeCase{{"--layout", "3", "--obstacles", "2", "--env", "1", "--level", "9", "--match"},
                 ""},
        ModeCase{{"--match", "--two-players", "--autoplay"}, ""},
        ModeCase{{"--showcase", "--headless", "--frames", "5"}, ""},
        ModeCase{{"--data-dir", "/tmp/x", "--seed", "4"}, ""},
        ModeCase{{"prefs", "--data-dir", "/tmp/x"}, ""}, ModeCase{{"--autoplay", "--headless"}, ""},
        ModeCase{{"--panel", "settingsVLG", "--headless", "--screenshot", "/tmp/x.png"}, ""},
        ModeCase{{"--panel", "nowhere"}, "--panel needs a panel of the menu"},
        ModeCase{{"--panel"}, "--panel needs a value"},
        ModeCase{{"--panel", "settingsVLG", "--match"}, "--panel opens a panel of the menu"},
        ModeCase{{"--panel", "languageVLG", "--autoplay"}, "--panel opens a panel to look at"},
        ModeCase{{"--two-players", "--headless"}, "--two-players sets up a match"},
        ModeCase{{"--cup"}, "--cup sets up a match"},
        ModeCase{{"--layout", "2"}, "--layout sets up a match"},
        ModeCase{{"--obstacles", "2"}, "--obstacles sets up a match"},
        ModeCase{{"--env", "2"}, "--env sets up a match"},
        ModeCase{{"--powerup", "2"}, "--powerup sets up a match"},
        ModeCase{{"--difficulty", "easy"}, "--difficulty sets up a match"},
        ModeCase{{"--level", "7"}, "--level sets up a match"},
        ModeCase{{"--match", "--puck", "14", "--autoplay"}, ""},
        ModeCase{{"--monkey", "10", "--seed", "3", "--headless"}, ""},
        ModeCase{{"--monkey", "0"}, "--monkey needs a number of events"},
        ModeCase{{"--monkey", "ten"}, "--monkey needs a number of events"},
        ModeCase{{"--monkey", "10", "--match"}, "--monkey plays its own events"},
        ModeCase{{"--monkey", "10", "--autoplay"}, "--monkey plays its own events"},
        ModeCase{{"--monkey", "10", "--frames", "9"}, "--monkey plays its own events"},
        ModeCase{{"--puck", "3"}, "--puck sets up a match"},
        ModeCase{{"--match", "--puck", "15"}, "--puck needs a number from 0 to 14"},
        ModeCase{{"--match", "--cup", "--puck", "2"}, "--puck chooses the puck"},
        ModeCase{{"--showcase", "--autoplay"}, "--autoplay plays the game"},
        ModeCase{{"--showcase", "--match"}, "--showcase"},
        ModeCase{{"--match", "--showcase"}, "--showcase"},
        ModeCase{{"--match", "--two-players", "--difficulty", "hard"}, "--difficulty sets the AI"},
        ModeCase{{"--data-dir", ""}, "--data-dir needs a directory"},
        ModeCase{{"prefs", "--data-dir", ""}, "--data-dir needs a directory"},
        // The bot's skill and the balance run.
        ModeCase{{"--match", "--autoplay", "--bot-skill", "0"}, ""},
        ModeCase{{"--match", "--autoplay", "--difficulty", "medium", "--bot-skill", "1"}, ""},
        ModeCase{{"--autoplay", "--headless", "--bot-skill", "0.25"}, ""},
        ModeCase{{"--balance"}, ""}, ModeCase{{"--balance", "--matches", "3", "--seed", "9"}, ""},
        ModeCase{{"--match", "--autoplay", "--bot-skill", "1.01"}, "--bot-skill needs a number"},
        ModeCase{{"--match", "--autoplay", "--bot-skill", "-0.1"}, "--bot-skill needs a number"},
        ModeCase{{"--match", "--autoplay", "--bot-skill", "nan"}, "--bot-skill needs a number"},
        ModeCase{{"--match", "--autoplay", "--bot-skill", "0.5x"}, "--bot-skill needs a number"},
        ModeCase{{"--match", "--autoplay", "--bot-skill", ""}, "--bot-skill needs a number"},
        ModeCase{{"--match", "--autoplay", "--bot-skill"}, "--bot-skill needs a value"},
        ModeCase{{"--match", "--bot-skill", "0.5"}, "add --autoplay"},
        ModeCase{{"--balance", "--match"}, "--balance plays its own headless matches"},
        ModeCase{{"--match", "--balance", "--autoplay"}, "drop --match"},
        ModeCase{{"--balance", "--autoplay"}, "drop --autoplay"},
        ModeCase{{"--balance", "--bot-skill", "0.5"}, "drop --bot-skill"},
        ModeCase{{"--balance", "--panel", "settingsVLG"}, "drop --panel"},
        ModeCase{{"--balance", "--frames", "100"}, "drop --frames"},
        ModeCase{{"--matches", "3"}, "add --balance"},
        ModeCase{{"--balance", "--matches", "0"}, "--matches needs a number of matches"},
        ModeCase{{"--balance", "--matches", "1001"}, "--matches needs a number of matches"}));

// Goes through the launcher and the real main program, which the parser cases above never reach.
TEST(CommandLineModesProcessTest, ARefusedLineSaysWhyAndExitsWithTwo) {
    const ProcessResult run = RunGame("--cup --headless");
    // RunGame reports -1 when the process did not exit normally, so 2 also rules out a crash.
    EXPECT_EQ(run.code, 2);
    // The program name comes first, then the offending option and the option that would make it
    // valid.
    EXPECT_NE(run.output.find("neonhockey: --cup sets up a match; add --match"), std::string::npos)
        << run.output;
    // The output holds stdout and stderr together, so a device line on either stream would show
    // that startup had gone ahead before the refusal.
    EXPECT_EQ(run.output.find("device: "), std::string::npos) << "nothing was started";
}

}  // namespace
}  // namespace app
