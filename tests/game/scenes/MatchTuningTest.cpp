/*
 * Checks that match tuning is read from JSON and that bad input is logged and replaced by built-in
 * values. The field and colour tests take the shipped file, spoil one thing in it and pass the
 * text to MatchTuning::FromText, while the other two go through MatchTuning::Load and the data
 * directory. A default-constructed MatchTuning supplies the built-in values to compare with, and a
 * LogCapture opened just before each load collects the complaints.
 */
#include "game/scenes/MatchTuning.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

Json Shipped() {
    std::ifstream in(std::string(NEONHOCKEY_BINARY_DIR) + "/data/match/tuning.json");
    // With exceptions turned off, a missing or broken file gives a discarded value instead of a
    // throw. Such a value is not an object, which the is_object check in the field test catches.
    return Json::parse(in, nullptr, false);
}

TEST(MatchTuningTest, TheShippedFileLoadsWithoutComplaint) {
    engine::Resources::SetDataDirectory(std::string(NEONHOCKEY_BINARY_DIR) + "/data");
    engine::LogCapture log;
    const MatchTuning tuning = MatchTuning::Load();
    engine::Resources::SetDataDirectory({});
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // Six colours show that the list came from the file: the built-in list has one, as the
    // unreadable-file test expects.
    EXPECT_EQ(tuning.barColors.size(), 6u);
}

// Every bad value names the file and the field, and the built-in value plays instead.
TEST(MatchTuningTest, ABadValueIsLoggedAndTheBuiltInValuePlays) {
    const MatchTuning builtIn;
    struct Case {
        const char* field;  // "section.name"
        Json value;         // null: the field is removed
        const char* logged;
        // A plain function pointer is enough because the lambdas capture nothing. Whole-number
        // fields are cast to float so that one signature serves them all.
        float (*read)(const MatchTuning&);
    };
    // Similar values can fail for different reasons. 1e19 fits in a float and is refused by the
    // range, while 1e39 is beyond the largest float, about 3.4e38. For countDownTime, 2.5 is
    // refused for not being whole and -4 for its range.
    const Case cases[] = {
        {"puck.radius", 0.0, "outside", [](const MatchTuning& t) { return t.puck.radius; }},
        {"puck.radius", 1e19, "is 1e+19", [](const MatchTuning& t) { return t.puck.radius; }},
        {"puck.radius", "big", "is a string, not a number",
         [](const MatchTuning& t) { return t.puck.radius; }},
        {"puck.radius", nullptr, "is missing", [](const MatchTuning& t) { return t.puck.radius; }},
        {"puck.MaxSpeed", -3.0, "outside", [](const MatchTuning& t) { return t.puck.MaxSpeed; }},
        {"puck.maxWaitingTime", -1.0, "outside",
         [](const MatchTuning& t) { return t.puck.maxWaitingTime; }},
        {"puck.mass", 1e39, "too large for a float",
         [](const MatchTuning& t) { return t.puck.mass; }},
        {"puck.servingY", 9.0, "outside", [](const MatchTuning& t) { return t.puck.servingY; }},
        {"paddle.radius", Json::array({1}), "is an array, not a number",
         [](const MatchTuning& t) { return t.paddle.radius; }},
        {"ai.MaxMovementSpeed", -10.0, "outside",
         [](const MatchTuning& t) { return t.ai.MaxMovementSpeed; }},
        {"clock.timeRemaining", 0.0, "outside",
         [](const MatchTuning& t) { return t.clock.timeRemaining; }},
        {"clock.countDownTime", 2.5, "not a whole number",
         [](const MatchTuning& t) { return static_cast<float>(t.clock.countDownTime); }},
        {"clock.countDownTime", -4, "outside",
         [](const MatchTuning& t) { return static_cast<float>(t.clock.countDownTime); }},
        {"goalKeeper.width", 5.0, "outside",
         [](const MatchTuning& t) { return t.goalKeeper.width; }},
        {"goalKeeper.cupFinalSpeed", 0.0, "outside",
         [](const MatchTuning& t) { return t.goalKeeper.cupFinalSpeed; }},
        {"camera.goalShake", -1.0, "outside",
         [](const MatchTuning& t) { return t.camera.goalShake; }},
        {"puck.trailTime", -0.5, "outside", [](const MatchTuning& t) { return t.puck.trailTime; }},
        {"paddle.bounciness", 3.0, "outside",
         [](const MatchTuning& t) { return t.paddle.bounciness; }},
        {"table.borderBounciness", -1.0, "outside",
         [](const MatchTuning& t) { return t.table.borderBounciness; }},
        {"obstacles.circleRadius", 0.0, "outside",
         [](const MatchTuning& t) { return t.obstacles.circleRadius; }},
        {"obstacles.stickLength", 1e19, "outside",
         [](const MatchTuning& t) { return t.obstacles.stickLength; }},
        {"rewards.ladderOpenCoinAmount", -6000, "outside",
         [](const MatchTuning& t) { return static_cast<float>(t.rewards.ladderOpenCoinAmount); }},
        {"look.bloomIntensity", 99.0, "outside",
         [](const MatchTuning& t) { return t.look.bloomIntensity; }},
        {"screens.textSizes.score", 0, "outside",
         [](const MatchTuning& t) { return static_cast<float>(t.screens.textSizes.score); }},
        {"screens.coinPopup.growSeconds", 30.0, "outside",
         [](const MatchTuning& t) { return t.screens.coinPopup.growSeconds; }},
        {"look.circle", Json{{"r", 7.0}, {"g", 0.5}, {"b", 0.5}, {"a", 1.0}},
         "has a channel outside 0 to 1", [](const MatchTuning& t) { return t.look.circle.r; }},
    };
    for (const Case& c : cases) {
        const std::string field = c.field;
        std::string pointer = "/" + field;
        // Turns the dotted name into a JSON pointer: "screens.textSizes.score" becomes
        // "/screens/textSizes/score".
        for (char& ch : pointer) ch = ch == '.' ? '/' : ch;
        const Json::json_pointer at(pointer);
        SCOPED_TRACE(field + " = " + c.value.dump());
        Json file = Shipped();
        ASSERT_TRUE(file.is_object());
        // Assigning through a pointer would create an absent key, so a misspelt field has to be
        // stopped here.
        ASSERT_TRUE(file.contains(at)) << "the shipped file has no " << field;
        if (c.value.is_null()) {
            file[at.parent_pointer()].erase(at.back());
        } else {
            file[at] = c.value;
        }
        engine::LogCapture log;
        const MatchTuning tuning = MatchTuning::FromText(file.dump(), "tuning.json");
        EXPECT_EQ(c.read(tuning), c.read(builtIn));
        // One spoiled field must give exactly one complaint. This is an ASSERT because the next
        // check indexes the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("tuning.json: \"" + field + "\""), std::string::npos)
            << log.lines()[0].text;
        EXPECT_TRUE(log.Contains(c.logged)) << log.lines()[0].text;
    }
}

TEST(MatchTuningTest, BarColoursOfTheWrongShapeOrRangeFallBackToBuiltInOnes) {
    struct Case {
        const char* what;
        void (*change)(Json& file);
        const char* logged;
        std::size_t count;
    };
    // The count tells how far the fallback reaches. A wrong kind, either of the whole list or of
    // one element, drops the list for the single built-in colour; a channel out of range leaves
    // all six entries in place.
    const Case cases[] = {
        {"an object for the array", [](Json& f) { f["barColors"] = Json::object(); },
         "\"barColors\" is an object, not an array", 1},
        {"a channel out of range", [](Json& f) { f["barColors"][1]["playerColor"]["r"] = 7.0; },
         "\"barColors[1]\" has a channel outside 0 to 1", 6},
        {"an element of the wrong kind", [](Json& f) { f["barColors"][2] = 3; },
         "\"barColors[2]\" is a number, not an object", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json file = Shipped();
        c.change(file);
        engine::LogCapture log;
        const MatchTuning tuning = MatchTuning::FromText(file.dump(), "tuning.json");
        EXPECT_TRUE(log.Contains(c.logged));
        ASSERT_EQ(tuning.barColors.size(), c.count);
        for (const BarColor& colour : tuning.barColors) {
            // The sample includes the player's red channel, the one set to 7.0 in the second case,
            // so a value let through would show up here.
            for (const float channel : {colour.playerColor.r, colour.playerColor.g,
                                        colour.opponentColor.b, colour.opponentColor.a}) {
                EXPECT_TRUE(channel >= 0.0f && channel <= 1.0f);
            }
        }
    }
}

TEST(MatchTuningTest, AnUnreadableFilePlaysTheBuiltInValues) {
    namespace fs = std::filesystem;
    std::string pattern = testing::TempDir() + "neontuning-XXXXXX";
    // mkdtemp writes the unique name over the X characters in the string itself, so the path is
    // built from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    engine::Resources::SetDataDirectory(dir.string());
    const MatchTuning builtIn;
    for (const char* how : {"a directory", "not JSON", "an array"}) {
        SCOPED_TRACE(how);
        // The first round leaves a directory called tuning.json, which would keep the later rounds
        // from writing a file of that name.
        fs::remove_all(dir / "match");
        fs::create_directories(dir / "match");
        const fs::path file = dir / "match" / "tuning.json";
        if (std::string(how) == "a directory") {
            fs::create_directories(file);
        } else {
            // The array is valid JSON of the wrong kind, while the other text breaks off midway.
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before Load reads it.
            std::ofstream(file) << (std::string(how) == "an array" ? "[1, 2]" : "{\"puck\": {");
        }
        engine::LogCapture log;
        const MatchTuning tuning = MatchTuning::Load();
        EXPECT_TRUE(log.Contains(file.string() + " ")) << log.lines().front().text;
        EXPECT_EQ(tuning.puck.radius, builtIn.puck.radius);
        EXPECT_EQ(tuning.clock.timeRemaining, builtIn.clock.timeRemaining);
        EXPECT_EQ(tuning.barColors.size(), 1u);
    }
    engine::Resources::SetDataDirectory({});
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
