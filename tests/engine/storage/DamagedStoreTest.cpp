#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saves damaged on disk in ways SQLite itself opens without complaint (found by fuzzing the
// store): the store must see the damage, set the file aside as found and start a sound one,
// rather than play on with lookups that miss stored keys or with no store at all.
struct Damage {
    const char* name;
    void (*apply)(std::string& bytes);
};

void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreTest, TheSaveIsSetAsideAsFoundAndAFreshStoreStarts) {
    std::string pattern = testing::TempDir() + "neondamaged-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path path = dir / "prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(path.string()));
    ASSERT_TRUE(PlayerPrefs::SetInt("aaa coins", 1));
    ASSERT_TRUE(PlayerPrefs::SetInt("bbb level", 2));
    ASSERT_TRUE(PlayerPrefs::SetInt("ccc streak", 3));
    PlayerPrefs::Close();

    std::string bytes = ReadAll(path);
    GetParam().apply(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path.string()));
    EXPECT_TRUE(PlayerPrefs::IsOpen()) << "a file store, not the in-memory stand-in";
    EXPECT_TRUE(PlayerPrefs::IntegrityOk());
    EXPECT_TRUE(PlayerPrefs::SetInt("ddd", 4));
    EXPECT_TRUE(log.Contains("damaged"));
    std::vector<fs::path> aside;
    for (const auto& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            aside.push_back(item.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u) << "the damaged save is kept beside the new store";
    EXPECT_EQ(ReadAll(aside[0]), bytes);
    PlayerPrefs::Close();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    OnDisk, DamagedStoreTest,
    ::testing::Values(
        // The keys out of order: the quick check passes, lookups then miss "ccc streak".
        Damage{"AKeyChanged",
               [](std::string& bytes) {
                   const size_t at = bytes.find("bbb level");
                   if (at != std::string::npos) bytes.replace(at, 3, "zzz");
               }},
        // The 48 bytes the fuzzer found: a header naming an unknown schema format, and no
        // pages. Every statement fails with a plain error, so the save never opened again.
        Damage{"AHeaderOfAnUnknownFormat",
               [](std::string& bytes) {
                   bytes.assign(
                       "SQLite format 3\0\x10\x00\x02\x02\x00\x40\x20\x20"
                       "\x00SQLite for\x00\x00\x02\x00\x00\x00\x02mat\x00 3",
                       48);
               }},
        // A write version past what SQLite writes (header byte 18): the file reads as sound but
        // takes no write, so every change of the session would be lost.
        Damage{"AHeaderThatAllowsNoWrites", [](std::string& bytes) { bytes[18] = '\x42'; }},
        // The same in a file of the rollback journal (byte 19 is 1): the switch to the
        // write-ahead log is then the first write, and it was refused as if the disk were.
        Damage{"ARollbackHeaderThatAllowsNoWrites",
               [](std::string& bytes) {
                   bytes[18] = '\xfc';
                   bytes[19] = '\x01';
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
