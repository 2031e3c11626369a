/*
 * Checks the command line at two levels: the parser called directly on argument lists, and the
 * built game run as a process. The process tests share a fixture that gives each of them its own
 * scratch directory, and they look at exit codes, printed text and files. The preferences test
 * also opens the store in the test process itself, writes through PlayerPrefs, and compares the
 * save files before and after the game lists them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

// The command is compared only when ok is true; for a refused line its value has no effect.
struct ParseCase {
    std::vector<std::string> args;
    CommandLine::Command command;
    bool ok;
};

TEST(CommandLineTest, ParsesOptionsAndRejectsNonsense) {
    // The refused rows cover different causes: a missing value, a negative or non-numeric count, a
    // seed of 99999999999 that is beyond the 32-bit maximum of 4294967295, an option that prefs
    // does not take though play does, and an unknown option.
    const ParseCase cases[] = {
        {{}, CommandLine::Command::Play, true},
        {{"--headless", "--frames", "10", "--seed", "7", "--data-dir", "/x"},
         CommandLine::Command::Play,
         true},
        {{"prefs", "--data-dir", "/x"}, CommandLine::Command::Prefs, true},
        {{"--help"}, CommandLine::Command::Help, true},
        {{"--frames"}, CommandLine::Command::Play, false},
        {{"--frames", "-3"}, CommandLine::Command::Play, false},
        {{"--frames", "ten"}, CommandLine::Command::Play, false},
        {{"--seed", "99999999999"}, CommandLine::Command::Play, false},
        {{"prefs", "--headless"}, CommandLine::Command::Prefs, false},
        {{"--fly"}, CommandLine::Command::Play, false},
        {{"--showcase", "--screenshot", "a.png"}, CommandLine::Command::Play, true},
        {{"--screenshot"}, CommandLine::Command::Play, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(line.error.empty(), c.ok) << line.error;
        if (c.ok) {
            EXPECT_EQ(line.command, c.command);
        }
    }
    const CommandLine full =
        ParseCommandLine({"--headless", "--frames", "10", "--seed", "7", "--data-dir", "/x"});
    EXPECT_TRUE(full.options.headless);
    EXPECT_EQ(full.options.frames, 10);
    EXPECT_EQ(full.options.seed, 7u);
    EXPECT_EQ(full.options.dataDir, "/x");
}

// Each file of the save that exists, with its bytes and modification time.
std::vector<std::pair<std::string, std::filesystem::file_time_type>> SaveFiles(
    const std::string& db) {
    std::vector<std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string path = db + suffix;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            // A missing file still takes its slot, so the result has three entries in a fixed
            // order, and a -wal or -shm file that appears or vanishes between two calls makes the
            // results differ.
            files.emplace_back("absent", std::filesystem::file_time_type{});
            continue;
        }
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::string bytes;
        char buffer[4096];
        for (std::size_t got;
             file != nullptr && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, got);
        }
        if (file != nullptr) std::fclose(file);
        files.emplace_back(bytes, std::filesystem::last_write_time(path, error));
    }
    return files;
}

class NeonhockeyProcessTest : public ::testing::Test {
protected:
    // This must stay declared before dir: members are initialised in declaration order, and dir
    // refers to the path held by scratch.
    ScratchDir scratch;
    const std::string& dir = scratch.path();
};

TEST_F(NeonhockeyProcessTest, HeadlessRunLoadsTheMenuAndExitsCleanly) {
    const ProcessResult run = RunGame("--headless --frames 10 --data-dir " + dir);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("scene 1 \"menu\" loading"), std::string::npos) << run.output;

    // Without --headless the game has to fall back by itself, so this run needs an environment
    // that has no display.
    const ProcessResult noDisplay = RunGame("--frames 3 --data-dir " + dir);
    EXPECT_EQ(noDisplay.code, 0);
    EXPECT_NE(noDisplay.output.find("no display found, running headless"), std::string::npos)
        << noDisplay.output;

    EXPECT_EQ(RunGame("--frames nine").code, 2);
}

TEST_F(NeonhockeyProcessTest, ShowcaseWritesAScreenshotHeadless) {
    const std::string shot = dir + "/showcase.png";
    const ProcessResult run =
        RunGame("--showcase --headless --frames 30 --screenshot " + shot + " --data-dir " + dir);
    ASSERT_EQ(run.code, 0) << run.output;
    FILE* png = std::fopen(shot.c_str(), "rb");
    ASSERT_NE(png, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, png), 8u);
    std::fclose(png);
    // A PNG starts with eight signature bytes; the first is 0x89, and the next three are the
    // letters checked here.
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);  // a drawn frame, not an empty one
}

TEST_F(NeonhockeyProcessTest, PrefsCommandListsWhatWasStored) {
    EXPECT_EQ(RunGame("prefs --data-dir " + dir).output, "[]\n");  // and creates no save
    EXPECT_FALSE(std::filesystem::exists(dir + "/prefs.db"));

    // Listed while the game still has the store open (its log holds the writes), and again
    // after it closed: neither listing changes a byte or a time stamp of the save.
    const std::string db = dir + "/prefs.db";
    ASSERT_TRUE(engine::PlayerPrefs::Open(db));
    engine::PlayerPrefs::SetInt("earnedCoinAmount", 30);
    engine::PlayerPrefs::SetFloat("music", 0.5f);
    engine::PlayerPrefs::SetString("profile", "{\"xp\":3}");
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "store open" : "store closed");
        // Closing comes before the snapshot, because closing may itself rewrite the files; that
        // way only changes made during the listing can show up as a difference.
        if (!open) engine::PlayerPrefs::Close();
        const auto before = SaveFiles(db);
        const ProcessResult run = RunGame("prefs --data-dir " + dir);
        ASSERT_EQ(run.code, 0) << run.output;
        // With exceptions turned off, output that is not JSON gives a discarded value, which fails
        // the count of 3 instead of throwing.
        EXPECT_EQ(nlohmann::json::parse(run.output, nullptr, false).size(), 3u) << run.output;
        EXPECT_TRUE(SaveFiles(db) == before) << "listing the preferences changed the save";
    }
    engine::PlayerPrefs::Close();

    const ProcessResult run = RunGame("prefs --data-dir " + dir);
    ASSERT_EQ(run.code, 0) << run.output;
    const auto listed = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(listed.is_array()) << run.output;
    ASSERT_EQ(listed.size(), 3u);
    // The loop does not rely on the order of the entries; without this flag a listing that lacks
    // the coin entry would skip its checks silently.
    bool sawCoins = false;
    for (const auto& entry : listed) {
        if (entry["key"] == "earnedCoinAmount") {
            sawCoins = true;
            EXPECT_EQ(entry["type"], "int");
            EXPECT_EQ(entry["value"], 30);
        }
        if (entry["key"] == "profile") {
            EXPECT_EQ(entry["value"], "{\"xp\":3}");
        }
    }
    EXPECT_TRUE(sawCoins);
}

}  // namespace
}  // namespace app
