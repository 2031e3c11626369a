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

// A save whose bytes were changed inside one row (found by fuzzing the store): SQLite opens it
// and its quick check passes, yet the keys are out of order and lookups miss stored keys. The
// store must see the damage, set the file aside as found and start a sound one.
TEST(DamagedStoreTest, AKeyChangedOnDiskIsDamageNotASoundStore) {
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
    const size_t at = bytes.find("bbb level");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 3, "zzz");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path.string()));
    EXPECT_TRUE(PlayerPrefs::IntegrityOk());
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

}  // namespace
}  // namespace engine
