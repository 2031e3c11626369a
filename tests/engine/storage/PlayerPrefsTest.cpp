/*
 * Exercises PlayerPrefs on real SQLite files in a temporary directory, above all what survives a
 * crash, damage or a directory that cannot be written. The store is reached through static calls
 * and shared by the whole process, so the fixture closes and opens it around each test. The damage
 * tests follow one path: write keys, close, break bytes on disk, open again, then compare what was
 * set aside and logged. Crash leftovers come from child processes, because a clean close in this
 * process would fold the log away. The parent closes its store before each fork, so no open
 * connection reaches a child.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/StoreFiles.h"
#include "tests/support/KilledChild.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Type = PlayerPrefs::Type;

// A file that cannot be opened gives an empty string, the same as an empty file; FileState::exists
// tells the two apart.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A negative offset replaces the whole file, creating it if needed. Otherwise the bytes overwrite
// the file in place from that offset and the rest stays as it was; opening with in and out neither
// truncates nor creates, so the file must already exist.
void WriteBytes(const std::string& path, const std::string& bytes, std::streamoff offset = -1) {
    if (offset < 0) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return;
    }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file << bytes;
}

// Comparing bit patterns tells -0.0f from 0.0f, which are equal as floats.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A child process writes the keys, one transaction each, and dies without closing the store:
// its write-ahead log and index stay behind as a crash leaves them.
void WriteAndDie(const std::string& path, int count, const std::string& prefix = "key") {
    // The child inherits the parent's memory, PlayerPrefs state included, so callers close the
    // store first: an SQLite connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through its exit code, 2 when Open fails and 3 when a write fails.
        // _exit skips static destructors and exit handlers, which might otherwise close the store
        // and tidy the log away.
        if (!PlayerPrefs::Open(path)) _exit(2);
        for (int i = 0; i < count; ++i) {
            if (!PlayerPrefs::SetString(prefix + std::to_string(i), std::string(40, 'v'))) _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    // An ASSERT here returns only from this helper; the calling test runs on with the failure
    // recorded.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Bytes and modification time: what "left untouched" means for a file.
struct FileState {
    bool exists = false;
    std::string bytes;
    fs::file_time_type written{};
    // A file that appears or vanishes counts as a change too, because exists is compared along
    // with the rest.
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& path) {
    FileState state;
    std::error_code error;
    state.exists = fs::exists(path, error);
    if (state.exists) {
        state.bytes = ReadBytes(path);
        state.written = fs::last_write_time(path, error);
    }
    return state;
}

// The order is fixed: database at 0, write-ahead log at 1, index at 2. The crash test indexes into
// it and pairs it with its list of suffixes.
std::vector<FileState> StoreState(const std::string& path) {
    return {StateOf(path), StateOf(path + "-wal"), StateOf(path + "-shm")};
}

// Gives each test a private directory with an open, empty store, and helpers that find what was
// set aside next to path_.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        std::string pattern = testing::TempDir() + "neonprefs-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer; pattern then
        // holds the real directory name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/save/prefs.db";  // "save" does not exist yet: Open creates it
        ASSERT_TRUE(PlayerPrefs::Open(path_));
    }

    void TearDown() override {
        // The store is closed before its directory goes. A failed removal does not fail the test.
        PlayerPrefs::Close();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Closing first makes later reads come from the file and not from the old session.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path_));
    }

    // Lists databases set aside without their companions: a name like prefs.db.damaged-1 counts,
    // prefs.db.damaged-1-wal does not. Directory order is unspecified, so callers must not rely on
    // the order of the result.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> found;
        for (const auto& item : fs::directory_iterator(fs::path(path_).parent_path())) {
            const std::string name = item.path().filename().string();
            if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(item.path().string());
            }
        }
        return found;
    }

    // The write-ahead log set aside or copied aside, or empty.
    std::string AsideLog() const {
        // The first match is returned, so the directory should hold one such log at most; the
        // tests that call this clear the directory before each case.
        for (const auto& item : fs::directory_iterator(fs::path(path_).parent_path())) {
            const std::string name = item.path().string();
            if (name.find(".damaged-") != std::string::npos && name.ends_with("-wal")) return name;
        }
        return {};
    }

    std::string dir_;
    std::string path_;
};

TEST_F(PlayerPrefsTest, ValuesReadBackExactlyAndSurviveReopen) {
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
    // Values that a converting or rounding store would alter: 0.1f and 1.0f / 3.0f are inexact in
    // binary, denorm_min is the smallest positive float, and 16777215 is 2^24 - 1, which fills all
    // 24 significant bits.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       16777215.0f};
    // The explicit length 10 keeps the bytes after the embedded NUL; as a C string the value would
    // end at "nul". The last entry is not valid UTF-8 and must still come back byte for byte.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "h\xC3\xA9llo \xE2\x9C\x93",
                                              std::string("nul\0inside", 10),
                                              std::string(100000, 'x'),
                                              "\xFF\xFE not UTF-8"};
    for (std::size_t i = 0; i < ints.size(); ++i) {
        ASSERT_TRUE(PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]));
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        ASSERT_TRUE(PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]));
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        ASSERT_TRUE(PlayerPrefs::SetString("s" + std::to_string(i), strings[i]));
    }
    // NaN stays out of the list above: it is checked with isnan, which does not demand the same
    // payload bits.
    ASSERT_TRUE(PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(PlayerPrefs::Save());

    // The first pass reads in the session that wrote; the Reopen at its end makes the second pass
    // read from disk. The defaults 42 and "default" are not among the stored values, so a lost key
    // cannot pass for a good read.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same session" : "after reopen");
        for (std::size_t i = 0; i < ints.size(); ++i) {
            EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 42), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            EXPECT_EQ(Bits(PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f)), Bits(floats[i]))
                << "float " << floats[i];
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "default"), strings[i]);
        }
        EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
        Reopen();
    }
}

TEST_F(PlayerPrefsTest, WrongTypeOrAbsentKeyGivesTheCallersDefault) {
    // The same number under every type, so a reader that converts between types is caught.
    ASSERT_TRUE(PlayerPrefs::SetInt("int", 5));
    ASSERT_TRUE(PlayerPrefs::SetFloat("float", 5.0f));
    ASSERT_TRUE(PlayerPrefs::SetString("string", "5"));
    // Six rows read a key as a type it was not stored with; the last three read a key that was
    // never written.
    struct Case {
        const char* key;
        Type readAs;
    };
    const Case cases[] = {
        {"int", Type::Float},    {"int", Type::String},   {"float", Type::Int},
        {"float", Type::String}, {"string", Type::Int},   {"string", Type::Float},
        {"absent", Type::Int},   {"absent", Type::Float}, {"absent", Type::String},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The defaults 42, 4.25 and "dflt" all differ from the stored 5, so a converted value
        // would show.
        switch (c.readAs) {
            case Type::Int:
                EXPECT_EQ(PlayerPrefs::GetInt(c.key, 42), 42);
                break;
            case Type::Float:
                EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 4.25f), 4.25f);
                break;
            case Type::String:
                EXPECT_EQ(PlayerPrefs::GetString(c.key, "dflt"), "dflt");
                break;
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));

    // Writing another type replaces the value and its type.
    ASSERT_TRUE(PlayerPrefs::SetString("int", "now text"));
    // The integer 5 must be gone, not hidden behind the text, so reading the key as an int gives
    // the default.
    EXPECT_EQ(PlayerPrefs::GetInt("int", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    for (const char* key : {"a", "b", "c"}) ASSERT_TRUE(PlayerPrefs::SetInt(key, 1));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("b"));
    // False because the key is already gone: DeleteKey reports whether it removed something.
    EXPECT_FALSE(PlayerPrefs::DeleteKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    // Reopening shows that the deletion reached the file and not just the session.
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(PlayerPrefsTest, KeysAndValuesWithSqlMetacharactersStayData) {
    // Quotes would end an SQL literal, %, _ and * are wildcards, and ?1, :name, @p and $v are
    // SQLite parameter forms. Each must act as an ordinary key of its own.
    const std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                           "x' OR '1'='1",
                                           "\"",
                                           "'",
                                           "%",
                                           "_",
                                           "a%",
                                           "*",
                                           "?1",
                                           ":name",
                                           "@p",
                                           "$v",
                                           "key with spaces",
                                           "",
                                           "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87"};
    for (const std::string& key : keys) {
        ASSERT_TRUE(PlayerPrefs::SetString(key, "value of " + key + "'); DELETE FROM prefs; --"));
    }
    Reopen();
    // Equal counts show that no two keys were merged and that no DELETE inside a value ran.
    ASSERT_EQ(PlayerPrefs::All().size(), keys.size());
    for (const std::string& key : keys) {
        EXPECT_EQ(PlayerPrefs::GetString(key), "value of " + key + "'); DELETE FROM prefs; --");
    }
    // Wildcards match only themselves.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("%"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("_"));
    // 15 keys less 2 leave 13. Had "%" been matched as a LIKE pattern, it would have deleted every
    // key, a% included.
    EXPECT_EQ(PlayerPrefs::All().size(), keys.size() - 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("a%"));
    EXPECT_TRUE(PlayerPrefs::IntegrityOk());
}

TEST_F(PlayerPrefsTest, AllAndDumpJsonListEntriesByKey) {
    // Written in the order b, c, a, so the listing has to sort by key and cannot just follow
    // insertion.
    ASSERT_TRUE(PlayerPrefs::SetString("b", "say \"hi\""));
    ASSERT_TRUE(PlayerPrefs::SetFloat("c", 0.1f));
    ASSERT_TRUE(PlayerPrefs::SetInt("a", -3));

    const auto entries = PlayerPrefs::All();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, Type::Int);
    EXPECT_EQ(entries[0].intValue, -3);
    EXPECT_EQ(entries[1].type, Type::String);
    EXPECT_EQ(entries[1].stringValue, "say \"hi\"");
    EXPECT_EQ(entries[2].type, Type::Float);
    EXPECT_EQ(entries[2].floatValue, 0.1f);

    // The float must print as 0.1, a short form that reads back to the same float, and not with
    // the extra digits it gains as a double. Quotes inside a string are escaped.
    EXPECT_EQ(PlayerPrefs::DumpJson(), R"([{"key":"a","type":"int","value":-3},)"
                                       R"({"key":"b","type":"string","value":"say \"hi\""},)"
                                       R"({"key":"c","type":"float","value":0.1}])");
}

// One way to break the database file at path. apply is a plain function pointer, so a lambda given
// to it cannot capture.
struct Damage {
    // Also becomes the suffix of the test's name, so it is limited to letters, digits and
    // underscores.
    const char* name;
    void (*apply)(const std::string& path);
};

// GoogleTest finds this through the namespace of Damage and prints the name in failure messages in
// place of the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Runs each of its tests once per Damage; a new kind of damage needs a row in the instantiation
// below.
class PlayerPrefsDamageTest : public PlayerPrefsTest,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(PlayerPrefsDamageTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    // Twice in a row: the second damaged file must not replace the first one set aside.
    std::vector<std::string> earlier;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // 200 values of 40 bytes make 8000 bytes, more than one 4096-byte page holds, so the table
        // spreads beyond its root page.
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v')));
        }
        // The store is closed before the bytes change; a later close could write over the damage.
        PlayerPrefs::Close();
        GetParam().apply(path_);
        const std::string damaged = ReadBytes(path_);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        const auto aside = AsideFiles();
        // Files set aside add up: one after round 1, two after round 2.
        ASSERT_EQ(aside.size(), static_cast<std::size_t>(round));
        std::string newest;
        // The newest file is the one no earlier round has seen, which needs no assumption about
        // how the names sort.
        for (const auto& file : aside) {
            if (std::find(earlier.begin(), earlier.end(), file) == earlier.end()) newest = file;
        }
        ASSERT_FALSE(newest.empty());
        earlier.push_back(newest);
        EXPECT_TRUE(ReadBytes(newest) == damaged)
            << "the file set aside differs from the damaged file";
        // The space after path_ matters: the name of the file set aside itself begins with path_,
        // so without the space that name alone would satisfy the first search.
        bool named = false;
        for (const auto& line : log.lines()) {
            named = named || (line.level == LogLevel::Error &&
                              line.text.find(path_ + " ") != std::string::npos &&
                              line.text.find(newest) != std::string::npos);
        }
        EXPECT_TRUE(named);

        EXPECT_TRUE(PlayerPrefs::All().empty());
        EXPECT_TRUE(PlayerPrefs::IntegrityOk());
        ASSERT_TRUE(PlayerPrefs::SetInt("fresh", round));
        // Reading the value after a reopen proves that the fresh store is a file and not a
        // fallback in memory.
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), round);
        // Removes "fresh", so round 2 begins with an empty store.
        ASSERT_TRUE(PlayerPrefs::DeleteAll());
    }
}

TEST_P(PlayerPrefsDamageTest, ACrashedStoreGoesAsideWithItsLogAndIndexByteForByte) {
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v')));
    }
    // The clean close puts the 200 keys into the database file; the child then leaves a log of its
    // own with 20 more. The damage below hits the database file alone.
    PlayerPrefs::Close();
    WriteAndDie(path_, 20, "late");
    GetParam().apply(path_);
    // Taken before Open, because opening is what may move or rewrite these files.
    const std::vector<FileState> found = StoreState(path_);
    ASSERT_TRUE(found[1].exists && !found[1].bytes.empty()) << "no write-ahead log was left";
    ASSERT_TRUE(found[2].exists) << "no index was left";

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Same order as StoreState, so suffixes[k] and found[k] mean the same file.
    const char* suffixes[] = {"", "-wal", "-shm"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(ReadBytes(aside[0] + suffixes[k]) == found[k].bytes)
            << "the " << (k == 0 ? "database" : suffixes[k]) << " set aside is not the one found";
    }
    EXPECT_TRUE(log.Contains(aside[0]));
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_TRUE(PlayerPrefs::IntegrityOk());
}

// The first damage spoils the file from its first byte. The second leaves page 1 and its header
// intact, so the file still begins like a database and the fault lies in the table.
INSTANTIATE_TEST_SUITE_P(
    Damages, PlayerPrefsDamageTest,
    ::testing::Values(Damage{"NotADatabase",
                             [](const std::string& path) {
                                 // No offset is given, so these 5019 bytes replace the whole file.
                                 WriteBytes(path, std::string(5000, '#') + "this is no database");
                             }},
                      Damage{"TornTablePage",
                             [](const std::string& path) {
                                 // Page 2 holds the table's b-tree root (4096-byte pages).
                                 WriteBytes(path, std::string(4096, '\x5A'), 4096);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// An empty database is what SQLite makes of a new file, yet here it may be a save whose
// bytes were lost; with a log beside it SQLite would delete the log unread.
TEST_F(PlayerPrefsTest, EmptyOrMissingDatabaseIsReportedAndItsLogKept) {
    struct Case {
        const char* what;
        bool keepDatabase;  // else the log stands alone
        bool keepLog;
        // Whether the log must be found set aside afterwards.
        bool setAside;
    };
    const Case cases[] = {
        {"empty database", true, false, false},
        {"empty database with its log", true, true, true},
        {"log without its database", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::Close();
        // Files set aside in an earlier case would spoil the counts below. The child's Open
        // creates the directory again.
        fs::remove_all(fs::path(path_).parent_path());
        WriteAndDie(path_, 30);
        const std::string log = ReadBytes(path_ + "-wal");
        ASSERT_FALSE(log.empty());
        if (c.keepDatabase) {
            // Cuts the database to 0 bytes and leaves the log beside it alone.
            WriteBytes(path_, "");
        } else {
            fs::remove(path_);
        }
        if (!c.keepLog) fs::remove(path_ + "-wal");

        LogCapture capture;
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        // Either wording will do, as long as the report names the store's path.
        EXPECT_TRUE(capture.Contains(path_ + " is empty (0 bytes)") ||
                    capture.Contains(path_ + " is damaged"));
        // The conditional binds last, as in (setAside && keepDatabase) ? 1 : 0, which gives 0, 1,
        // 0 for the three cases. A log without its database leaves no database file to set aside.
        EXPECT_EQ(AsideFiles().size(), c.setAside && c.keepDatabase ? 1u : 0u);
        EXPECT_EQ(AsideLog().empty(), !c.setAside);
        if (c.setAside) {
            EXPECT_TRUE(ReadBytes(AsideLog()) == log) << "the log set aside differs";
        }
        EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 1));
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_TRUE(PlayerPrefs::IntegrityOk());
    }
}

TEST_F(PlayerPrefsTest, ALogThatWouldLoseChangesIsReportedAndKept) {
    // A 32-byte header opens the log, so frame 6 starts at 32 + 5 * 4120 = 20632. Skipping its
    // 24-byte header and 700 bytes of the page puts the flipped byte at 21356.
    constexpr std::size_t kFrame = 24 + 4096;  // frame header and one page
    struct Case {
        const char* what;
        void (*damage)(const std::string& log);
        // Whether acknowledged writes are lost, and so whether a report and a copy of the log are
        // due.
        bool loses;
    };
    const Case cases[] = {
        {"a flipped byte in frame 6",
         [](const std::string& log) { WriteBytes(log, "\x5A", 32 + 5 * kFrame + 24 + 700); }, true},
        {"a damaged header", [](const std::string& log) { WriteBytes(log, "\x01\x02", 16); }, true},
        // A torn last write was never acknowledged: recovery dropping it loses nothing.
        {"a torn last frame",
         [](const std::string& log) { fs::resize_file(log, fs::file_size(log) - 1000); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::Close();
        fs::remove_all(fs::path(path_).parent_path());
        // Each key is a transaction of its own, so with 40 keys there are committed changes after
        // frame 6 to lose.
        WriteAndDie(path_, 40);
        c.damage(path_ + "-wal");
        const std::string damaged = ReadBytes(path_ + "-wal");

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        // Recovery stops at the first frame that fails its check and leaves a shorter but
        // consistent store. key0 therefore survives the flipped byte and the torn tail, while a
        // bad header makes the whole log unusable and key0 goes with it.
        EXPECT_TRUE(PlayerPrefs::IntegrityOk());
        // AsideFiles skips names with -wal, so a copied log does not count here.
        EXPECT_TRUE(AsideFiles().empty()) << "the database itself is sound";
        const std::string copy = AsideLog();
        // The copy's name has ".damaged-" between prefs.db and -wal, so it cannot match this text;
        // the report must name the original log.
        EXPECT_EQ(log.Contains(path_ + "-wal"), c.loses);
        EXPECT_EQ(!copy.empty(), c.loses);
        if (c.loses) {
            EXPECT_TRUE(log.Contains(copy));
            EXPECT_TRUE(ReadBytes(copy) == damaged) << "the copy is not the log as found";
        }
        // What recovery keeps is there; the rest is gone, as reported.
        EXPECT_EQ(PlayerPrefs::HasKey("key0"), !std::string(c.what).starts_with("a damaged h"));
        EXPECT_TRUE(PlayerPrefs::SetInt("after", 1));
    }
}

// Run as root, chmod does not stop a write: the directory's answer is then simulated.
class ReadOnlyDirectoryTest : public PlayerPrefsTest {
protected:
    // The store's directory must exist. Read and search permission still let its files be opened,
    // but nothing can be created, renamed or removed beside them.
    void MakeReadOnly() {
        const fs::path dir = fs::path(path_).parent_path();
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        if (geteuid() == 0) {
            // The probe is kept after this call returns, hence the captured copy of dir. It
            // answers false for this directory and true for other paths.
            StoreFiles::SetWritableProbe(
                [dir](const std::string& asked) { return fs::path(asked) != dir; });
        }
    }
    void TearDown() override {
        // The probe is shared by the process and would leak into later tests. The permissions must
        // come back before the base TearDown, which could not remove the files otherwise and would
        // ignore the error.
        StoreFiles::SetWritableProbe({});
        fs::permissions(fs::path(path_).parent_path(), fs::perms::owner_all);
        PlayerPrefsTest::TearDown();
    }
};

TEST_F(ReadOnlyDirectoryTest, AGoodSaveIsReadAndWritesFailSoftlyOnce) {
    ASSERT_TRUE(PlayerPrefs::SetInt("earnedCoinAmount", 120));
    ASSERT_TRUE(PlayerPrefs::SetString("profile", "{\"xp\":3}"));
    PlayerPrefs::Close();
    MakeReadOnly();
    const auto before = StoreState(path_);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(PlayerPrefs::IsReadOnly());
    EXPECT_EQ(log.Count("progress cannot be saved this session"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("profile"), "{\"xp\":3}");
    // A refused write must not linger in memory either: the amount read back below is still 120,
    // not 150.
    EXPECT_FALSE(PlayerPrefs::SetInt("earnedCoinAmount", 150));
    EXPECT_FALSE(PlayerPrefs::SetString("profile", "{}"));
    EXPECT_FALSE(PlayerPrefs::DeleteKey("profile"));
    EXPECT_FALSE(PlayerPrefs::DeleteAll());
    // Four writes were refused, yet the complaint is logged once for the session.
    EXPECT_EQ(log.Count("not stored"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("earnedCoinAmount"), 120);
    PlayerPrefs::Close();
    // This also fails if a log or index was created, since a missing file is part of the recorded
    // state.
    EXPECT_TRUE(StoreState(path_) == before) << "a file of the save was changed";
}

TEST_F(ReadOnlyDirectoryTest, WithoutASaveTheGameGoesOnInMemory) {
    PlayerPrefs::Close();
    fs::remove(path_);
    MakeReadOnly();
    LogCapture log;
    // False means that no file stands behind the store. Unlike with the readable save above,
    // writes are then accepted and kept in memory.
    EXPECT_FALSE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(log.Contains("progress cannot be saved this session"));
    EXPECT_TRUE(PlayerPrefs::SetInt("k", 7));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PlayerPrefsTest, ReadOnlyAccessChangesNoFileAndCreatesNone) {
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 30));
    PlayerPrefs::Close();
    WriteAndDie(path_, 10);  // a game still running, or one that crashed: log and index exist
    // The order matters: the second pass first opens the store for writing, which folds the log
    // into the database and removes it on Close, so the case with a log has to come first.
    for (const bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "with a log" : "closed cleanly");
        if (!withLog) {
            ASSERT_TRUE(PlayerPrefs::Open(path_));
            PlayerPrefs::Close();
            ASSERT_FALSE(fs::exists(path_ + "-wal"));
        }
        const auto before = StoreState(path_);
        ASSERT_TRUE(PlayerPrefs::Open(path_, PlayerPrefs::Access::ReadOnly));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
        EXPECT_EQ(PlayerPrefs::GetString("key9"), std::string(40, 'v'));
        // "coins" and key0 to key9 make 11 entries. A reader that ignored the log could miss the
        // child's keys in the first pass.
        EXPECT_EQ(PlayerPrefs::All().size(), 11u);
        EXPECT_FALSE(PlayerPrefs::SetInt("coins", 31));
        EXPECT_FALSE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        EXPECT_TRUE(StoreState(path_) == before) << "reading changed or created a file";
    }

    const std::string missing = dir_ + "/nowhere/prefs.db";
    EXPECT_FALSE(PlayerPrefs::Open(missing, PlayerPrefs::Access::ReadOnly));
    // A normal Open creates the parent directory; read-only access must not.
    EXPECT_FALSE(fs::exists(fs::path(missing).parent_path()));
    const std::string empty = dir_ + "/empty.db";
    WriteBytes(empty, "");
    // An empty file opens as a store without entries and keeps its 0 bytes.
    ASSERT_TRUE(PlayerPrefs::Open(empty, PlayerPrefs::Access::ReadOnly));
    EXPECT_TRUE(PlayerPrefs::All().empty());
    PlayerPrefs::Close();
    EXPECT_EQ(fs::file_size(empty), 0u);
    EXPECT_FALSE(fs::exists(empty + "-wal"));
}

TEST_F(PlayerPrefsTest, UseBeforeOpenWorksInMemoryAndWarnsOnce) {
    // Undoes the Open in SetUp, so the calls below run without an open store.
    PlayerPrefs::Close();
    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 30));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
    EXPECT_TRUE(PlayerPrefs::SetString("name", "Ana"));
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), "");
    EXPECT_FALSE(PlayerPrefs::Save());  // nothing reaches the disk
    // One warning covers all the calls above, not one for each.
    EXPECT_EQ(log.Count("before Open"), 1);

    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_EQ(PlayerPrefs::Path(), path_);
    // Values set before Open are not carried into the store.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, UnusablePathFailsLeavesItUntouchedAndTheGameGoesOn) {
    PlayerPrefs::Close();
    const std::string directory = dir_ + "/a-directory";
    const std::string regularFile = dir_ + "/a-file";
    fs::create_directories(directory);
    WriteBytes(regularFile, "keep me");
    // The first path names a directory and the second has a regular file as its parent, so no
    // database can be created at either.
    for (const std::string& path : {directory, regularFile + "/prefs.db", std::string()}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(path));
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().front().level, LogLevel::Error);
        EXPECT_TRUE(PlayerPrefs::SetInt("k", 7));
        EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);
    }
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_EQ(ReadBytes(regularFile), "keep me");
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PlayerPrefsTest, OpeningAnotherPathClosesThePrevious) {
    ASSERT_TRUE(PlayerPrefs::SetInt("first", 1));
    const std::string other = dir_ + "/other.db";
    // No Close comes before it: Open itself has to end the session on path_.
    ASSERT_TRUE(PlayerPrefs::Open(other));
    EXPECT_EQ(PlayerPrefs::Path(), other);
    EXPECT_FALSE(PlayerPrefs::HasKey("first"));
    // path_ still names the first store, so this switches back to it.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
}

TEST_F(PlayerPrefsTest, KilledWriterLosesNoAcknowledgedWrite) {
    // Each round a child process writes as fast as it can and is killed mid-burst.
    int lastAcknowledged[3] = {-1, -1, -1};
    for (int round = 0; round < 3; ++round) {
        // The parent's store must be closed when ForkAndKill forks.
        PlayerPrefs::Close();
        const std::string path = path_;
        const support::KillOutcome outcome = support::ForkAndKill(
            [&path, round](const support::KilledChild::Acknowledge& acknowledge) {
                if (!PlayerPrefs::Open(path)) _exit(2);
                // The loop has no end, so the child leaves it by being killed or, after a failed
                // write, with code 3.
                for (int i = 0;; ++i) {
                    // The round in the key keeps the rounds apart: 1/57 cannot hide the loss of
                    // 0/57.
                    if (!PlayerPrefs::SetInt(std::to_string(round) + "/" + std::to_string(i), i))
                        _exit(3);
                    // Called after SetInt has returned true. A kill between the two leaves one
                    // write more than was acknowledged, which is allowed; one fewer would be a
                    // loss.
                    acknowledge(i);
                }
            },
            300);
        ASSERT_TRUE(outcome.end.killed) << "child exited with " << outcome.end.exitCode;
        ASSERT_GE(outcome.acknowledged, 300);
        lastAcknowledged[round] = outcome.acknowledged;
    }

    // Checked once after all three kills, so a later crash that harmed an earlier round's keys
    // shows as well.
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(PlayerPrefs::IntegrityOk());
    for (int round = 0; round < 3; ++round) {
        int missing = 0;
        // The bound is inclusive: a last index of 300 means 301 keys. The default -1 never equals
        // an i, so an absent key counts as missing.
        for (int i = 0; i <= lastAcknowledged[round]; ++i) {
            if (PlayerPrefs::GetInt(std::to_string(round) + "/" + std::to_string(i), -1) != i) {
                ++missing;
            }
        }
        EXPECT_EQ(missing, 0) << "round " << round << " of " << lastAcknowledged[round] + 1;
    }
}

}  // namespace
}  // namespace engine
