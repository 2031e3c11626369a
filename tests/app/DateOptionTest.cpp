/*
 * Covers the option that gives the game its date. In a build with developer tools, the parser is
 * tested alone, and then several runs share one save directory so that each day builds on the
 * last. A build without those tools compiles only the test that the option is refused.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

#ifdef NEONHOCKEY_DEVTOOLS

// 2028 is a leap year and 2027 is not, so 29 February tells a calendar check from a mere check of
// the format.
TEST(DateOptionTest, TakesOnlyARealDateInItsOneForm) {
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {{"2027-03-01", true},  {"2028-02-29", true},  {"2027-02-29", false},
                 {"2027-13-01", false}, {"2027/03/01", false}, {"27-03-01", false},
                 {"2027-3-1", false},   {"tomorrow", false},   {"", false}};
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine({"--date", c.value});
        if (c.accepted) {
            EXPECT_EQ(line.error, "") << c.value;
            EXPECT_TRUE(line.date.has_value()) << c.value;
        } else {
            EXPECT_NE(line.error.find("--date needs a real date as YYYY-MM-DD"), std::string::npos)
                << c.value << ": " << line.error;
        }
    }
    // A missing value has its own message, while an empty one above is reported as a bad date.
    EXPECT_NE(ParseCommandLine({"--date"}).error.find("--date needs a value"), std::string::npos);
}

// The menu start of the game itself reads the date given: two days in a row start the cycle.
TEST(DateOptionTest, TheGameBelievesTheDateItIsGiven) {
    // Every run below uses this directory; a fresh one per run would lose the previous day.
    ScratchDir dir;
    // The order matters, and the two days also cross a year end.
    for (const char* date : {"2027-12-31", "2028-01-01"}) {
        const ProcessResult run = RunGame(std::string("--headless --frames 3 --date ") + date +
                                          " --data-dir " + dir.path());
        ASSERT_EQ(run.code, 0) << run.output;
    }
    const ProcessResult prefs = RunGame("prefs --data-dir " + dir.path());
    ASSERT_EQ(prefs.code, 0) << prefs.output;
    // Parsing without exceptions turns bad output into a discarded value, which the array check
    // then reports along with the text.
    const auto entries = nlohmann::json::parse(prefs.output, nullptr, false);
    ASSERT_TRUE(entries.is_array()) << prefs.output;
    std::map<std::string, nlohmann::json> stored;
    for (const auto& entry : entries) stored[entry.value("key", "")] = entry["value"];
    // The store writes the date with slashes, although the option takes only hyphens.
    EXPECT_EQ(stored["lastDate"], "2028/01/01");
    EXPECT_EQ(stored["savedDay"], 0);
    // A day is due on the third, yet the panel asked for stays on screen past the pop-up's 3 s.
    const ProcessResult panel = RunGame(
        "--panel settingsVLG --headless --frames 400 --date "
        "2028-01-02 --data-dir " +
        dir.path());
    ASSERT_EQ(panel.code, 0) << panel.output;
    EXPECT_NE(panel.output.find("daily rewards: 2028/01/02, day 2"), std::string::npos)
        << panel.output;
    EXPECT_NE(panel.output.find("menu: panel settingsVLG"), std::string::npos) << panel.output;
    // The log line for the due day proves that a reward was pending, so the absence of its panel
    // is meaningful.
    EXPECT_EQ(panel.output.find("menu: panel DailyRewardsPanel"), std::string::npos)
        << panel.output;
}

#else

// The date itself is well formed, so the refusal can only concern the option.
TEST(DateOptionTest, IsRefusedInABuildWithoutDeveloperTools) {
    const ProcessResult run = RunGame("--headless --frames 3 --date 2027-03-01");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("--date is a developer tool"), std::string::npos) << run.output;
}

#endif

}  // namespace
}  // namespace app
