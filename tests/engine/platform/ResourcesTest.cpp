/*
 * Checks the resource registry, which finds entries by path and type, and the reading of text
 * files below a data directory. Both are state shared by the whole process, so the fixture clears
 * the registry and unsets the directory after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "tests/engine/core/LoggedLines.h"

namespace engine {
namespace {

struct Picture {
    int id = 0;
};
// Unlike Picture only in type, which is enough to test that lookups filter by type.
struct Tune {};

class ResourcesTest : public ::testing::Test {
protected:
    void TearDown() override {
        Resources::Clear();
        Resources::SetDataDirectory({});
    }
};

TEST_F(ResourcesTest, LoadsByPathAndTypeAndMakesLazily) {
    int made = 0;
    Resources::Add("Paddles/player-0", std::make_shared<Picture>(Picture{0}));
    // The maker counts its own calls, so the test can tell a stored object from one made anew.
    Resources::AddMaker<Picture>("Paddles/player-1", [&] {
        ++made;
        return std::make_shared<Picture>(Picture{1});
    });
    Resources::Add("Paddles/sound", std::make_shared<Tune>());
    Resources::Add("Pucks/puck-0", std::make_shared<Picture>(Picture{9}));
    EXPECT_EQ(Resources::CountAll<Picture>("Paddles"), 2u);  // counting makes nothing
    EXPECT_EQ(made, 0);

    EXPECT_EQ(Resources::Load<Picture>("Paddles/player-1")->id, 1);
    EXPECT_EQ(Resources::Load<Picture>("Paddles/player-1")->id, 1);
    // Two loads but one call: the first result is kept and handed out again.
    EXPECT_EQ(made, 1);

    const auto paddles = Resources::LoadAll<Picture>("Paddles");
    ASSERT_EQ(paddles.size(), 2u);  // the tune and the puck are not pictures of that folder
    EXPECT_EQ(paddles[0]->id, 0);

    LogCapture log;
    EXPECT_EQ(Resources::Load<Picture>("Paddles/sound"), nullptr);
    EXPECT_EQ(Resources::Load<Picture>("Paddles/player-7"), nullptr);
    EXPECT_EQ(Logged(log, LogLevel::Warning, "Paddles/sound"), 1);
    EXPECT_EQ(Logged(log, LogLevel::Warning, "Paddles/player-7"), 1);
}

TEST_F(ResourcesTest, ReadsDataFilesFromTheDataDirectory) {
    const auto dir = std::filesystem::temp_directory_path() / "neonhockey-resources-test";
    std::filesystem::create_directories(dir / "maps");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "maps" / "a.json") << "{\"x\":1}";
    Resources::SetDataDirectory(dir.string());
    EXPECT_EQ(Resources::LoadText("maps/a.json").value_or(""), "{\"x\":1}");
    // A directory can exist at the path and still not be readable as text; it must fail just like
    // a missing file.
    for (const char* unreadable : {"maps/missing.json", "maps"}) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(unreadable).has_value()) << unreadable;
        EXPECT_EQ(Logged(log, LogLevel::Warning, unreadable), 1) << unreadable;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
