/*
 * Follows the language option from parsing, through a run of the game, to the save store and the
 * next start. The parser test needs no process; the other reads the log for where the language
 * came from and the prefs command for what was kept.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

TEST(LanguageOptionTest, AcceptsAShippedLanguageAndRefusesOthersWithTheList) {
    EXPECT_EQ(ParseCommandLine({"--language", "Hebrew"}).options.language, "Hebrew");
    EXPECT_EQ(ParseCommandLine({"--headless"}).options.language, "");
    // The names cover an unknown language, wrong letter case, an empty value and a path that ends
    // in a valid name.
    for (const char* name : {"Klingon", "arabic", "", "../i18n/English"}) {
        SCOPED_TRACE(name);
        const CommandLine line = ParseCommandLine({"--language", name});
        EXPECT_NE(line.error.find("--language is one of Arabic, English, French, German, Hebrew, "
                                  "Portuguese, Russian, Spanish, Turkish, not "),
                  std::string::npos)
            << line.error;
        // A refused name must not remain in the options.
        EXPECT_EQ(line.options.language, "");
    }
    EXPECT_NE(ParseCommandLine({"--language"}).error.find("needs a value"), std::string::npos);
    EXPECT_FALSE(ParseCommandLine({"prefs", "--language", "Hebrew"}).error.empty());
}

// Asks the game itself through its prefs command, and returns an empty string when no language
// entry is listed.
std::string StoredLanguage(const std::string& dir) {
    const nlohmann::json prefs =
        nlohmann::json::parse(RunGame("prefs --data-dir " + dir).output, nullptr, false);
    for (const nlohmann::json& entry : prefs) {
        if (entry.value("key", "") == "language") return entry.value("value", "");
    }
    return {};
}

// The language asked for is shown, kept, and shown again by the next plain start.
TEST(LanguageOptionTest, TheLanguageAskedForIsKeptForTheNextStart) {
    ScratchDir scratch;
    // The leading space lets the same text follow a language option or stand alone as the whole
    // argument list.
    const std::string dir = " --headless --frames 3 --data-dir " + scratch.path();
    const ProcessResult asked = RunGame("--language Arabic" + dir);
    EXPECT_EQ(asked.code, 0) << asked.output;
    EXPECT_NE(asked.output.find("language Arabic (asked for)"), std::string::npos) << asked.output;
    EXPECT_EQ(StoredLanguage(scratch.path()), "Arabic");

    // No language is given here, so "(stored)" can only come from the first run's save.
    const ProcessResult restarted = RunGame(dir);
    EXPECT_NE(restarted.output.find("language Arabic (stored)"), std::string::npos)
        << restarted.output;

    // Uses the same directory, so a write by the refused run would replace Arabic in the check
    // below.
    const ProcessResult refused = RunGame("--language Elvish" + dir);
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.output.find("--language is one of Arabic, English"), std::string::npos)
        << refused.output;
    EXPECT_EQ(StoredLanguage(scratch.path()), "Arabic") << "a refused line changes nothing";
}

}  // namespace
}  // namespace app
