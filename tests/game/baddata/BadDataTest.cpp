#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/SceneRegistry.h"
#include "game/state/GameValues.h"
#include "tests/game/scenes/DirectMatchSupport.h"
#include "tests/game/scenes/FiniteScene.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The data the game ships, as the build copies it next to the executables.
const fs::path kShipped = fs::path(NEONHOCKEY_BINARY_DIR) / "data";

enum class Damage { Missing, Empty, Truncated, NotJson, WrongTypes, EmptyArrays, HugeNumbers };

const char* Name(Damage d) {
    switch (d) {
        case Damage::Missing:
            return "Missing";
        case Damage::Empty:
            return "Empty";
        case Damage::Truncated:
            return "Truncated";
        case Damage::NotJson:
            return "NotJson";
        case Damage::WrongTypes:
            return "WrongTypes";
        case Damage::EmptyArrays:
            return "EmptyArrays";
        case Damage::HugeNumbers:
            return "HugeNumbers";
    }
    return "?";
}

// The file can no longer be read at all, rather than read with values that are off.
bool Unreadable(Damage d) {
    return d == Damage::Missing || d == Damage::Empty || d == Damage::Truncated ||
           d == Damage::NotJson;
}

// One JSON file, or all the other files of one folder and kind (the flags of a cup): a picture
// stands for its siblings, and damaging them together keeps the table short.
struct DataCase {
    std::string name;
    std::vector<std::string> files;  // relative to data/
    Damage damage;
};

void PrintTo(const DataCase& c, std::ostream* out) {
    *out << c.name << " " << Name(c.damage);
}

// Every file under data/, found afresh: files added later are damaged too without a new line here.
std::vector<DataCase> AllCases() {
    std::vector<DataCase> cases;
    std::error_code error;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(kShipped, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), kShipped).string());
    }
    std::sort(files.begin(), files.end());
    std::map<std::string, std::vector<std::string>> groups;
    for (const std::string& file : files) {
        const fs::path path(file);
        const bool json = path.extension() == ".json";
        groups[json ? file : (path.parent_path() / ("*" + path.extension().string())).string()]
            .push_back(file);
    }
    for (const auto& [name, members] : groups) {
        const bool json = fs::path(name).extension() == ".json" && members.size() == 1;
        for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::NotJson,
                         Damage::WrongTypes, Damage::EmptyArrays, Damage::HugeNumbers}) {
            if (json || Unreadable(d)) cases.push_back({name, members, d});
        }
    }
    return cases;
}

// Every leaf of another kind: numbers become texts, texts arrays, true and false numbers.
void WrongTypes(Json& json) {
    if (json.is_object() || json.is_array()) {
        for (auto& item : json) WrongTypes(item);
    } else if (json.is_number()) {
        json = "7";
    } else if (json.is_string()) {
        json = Json::array({1, 2});
    } else if (json.is_boolean()) {
        json = 1;
    }
}

void EmptyArrays(Json& json) {
    if (json.is_array()) {
        json = Json::array();
    } else if (json.is_object()) {
        for (auto& item : json) EmptyArrays(item);
    }
}

void HugeNumbers(Json& json) {
    if (json.is_object() || json.is_array()) {
        for (auto& item : json) HugeNumbers(item);
    } else if (json.is_number_integer()) {
        json = json.get<double>() < 0 ? std::numeric_limits<int64_t>::min()
                                      : std::numeric_limits<int64_t>::max();
    } else if (json.is_number_float()) {
        json = json.get<double>() < 0 ? -1e300 : 1e300;
    }
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The damaged text, or nothing when this damage leaves the file as it was (no arrays to empty).
std::optional<std::string> Damaged(const std::string& text, Damage d) {
    switch (d) {
        case Damage::Missing:
            return std::nullopt;
        case Damage::Empty:
            return std::string();
        case Damage::Truncated:
            return text.substr(0, text.size() / 2);
        case Damage::NotJson:
            return std::string("\x01\xff{{[ not json ", 15);
        default:
            break;
    }
    Json json = Json::parse(text, nullptr, false);
    const Json before = json;
    if (d == Damage::WrongTypes) WrongTypes(json);
    if (d == Damage::EmptyArrays) EmptyArrays(json);
    if (d == Damage::HugeNumbers) HugeNumbers(json);
    if (json == before) return std::nullopt;
    return json.dump(2);
}

// The files of a directory tree that were opened while it lived (inotify).
class OpenedFiles {
public:
    explicit OpenedFiles(const fs::path& root) : fd_(inotify_init1(IN_NONBLOCK)) {
        Watch(root);
        for (auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_directory()) Watch(entry.path());
        }
    }
    ~OpenedFiles() {
        if (fd_ >= 0) close(fd_);
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    std::set<std::string> Read(const fs::path& root) {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) {
                    const fs::path file = dirs_[event->wd] / event->name;
                    opened_.insert(fs::relative(file, root).string());
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opened_;
    }

private:
    void Watch(const fs::path& dir) {
        const int wd = inotify_add_watch(fd_, dir.c_str(), IN_OPEN);
        if (wd >= 0) dirs_[wd] = dir;
    }
    int fd_;
    std::map<int, fs::path> dirs_;
    std::set<std::string> opened_;
};

// The menu for a second, a free-play match through its countdown and a cup match: every scene
// and every data file they read.
void PlayThrough(support::GameHarness& harness) {
    ASSERT_TRUE(harness.Boot(30)) << "the menu never came";
    harness.Frames(60);
    harness.LoadScene(kMatchScene);
    ASSERT_TRUE(harness.RunUntilTableReady()) << "the free-play table was never ready";
    harness.Frames(300);
    ASSERT_NO_FATAL_FAILURE(scenetest::LoadDirectMatch(harness, true));
    ASSERT_TRUE(harness.RunUntilTableReady()) << "the cup table was never ready";
    harness.Frames(120);
}

class BadDataTest : public ::testing::TestWithParam<DataCase> {
protected:
    void SetUp() override {
        copy = fs::path(harness.dataDir()) / "data";
        fs::copy(kShipped, copy, fs::copy_options::recursive);
    }
    void TearDown() override {
        engine::Resources::SetDataDirectory({});
        engine::Localization::SetDataDirectory(engine::Resources::DataPath());
    }
    support::GameHarness harness;
    fs::path copy;
};

// One file damaged: the game still plays the menu and both kinds of match on sound values, and
// a damaged file it reads is named in a warning.
TEST_P(BadDataTest, OneDamagedFileIsLoggedAndTheGamePlaysOn) {
    const DataCase& c = GetParam();
    for (const std::string& file : c.files) {
        const fs::path target = copy / file;
        const std::optional<std::string> damaged = Damaged(ReadAll(target), c.damage);
        if (c.damage == Damage::Missing) {
            fs::remove(target);
        } else if (!damaged) {
            GTEST_SKIP() << "this damage leaves " << file << " as it is";
        } else {
            std::ofstream(target, std::ios::binary | std::ios::trunc) << *damaged;
        }
        // A phrase table is read once its language is chosen.
        if (fs::path(file).parent_path() == "i18n") {
            engine::PlayerPrefs::SetString(engine::Localization::kLanguageKey,
                                           fs::path(file).stem().string());
        }
    }
    engine::Resources::SetDataDirectory(copy.string());
    engine::Localization::SetDataDirectory(copy.string());
    engine::LogCapture log;
    OpenedFiles opened(copy);
    ASSERT_NO_FATAL_FAILURE(PlayThrough(harness));
    EXPECT_EQ(scenetest::FirstNotFiniteInScene(), "");
    // Whether a missing file was looked for leaves no trace to watch; it must only not matter.
    if (c.damage == Damage::Missing) return;
    const std::set<std::string> read = opened.Read(copy);
    std::vector<std::string> looked;
    for (const std::string& file : c.files) {
        if (read.count(file) > 0) looked.push_back(fs::path(file).filename().string());
    }
    if (looked.empty()) return;  // files this run never reads
    bool named = false;
    std::string warnings;
    for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Info) continue;
        warnings += "\n  " + line.text.substr(0, 200);
        for (const std::string& file : looked) {
            named = named || line.text.find(file) != std::string::npos;
        }
    }
    EXPECT_TRUE(named) << c.name << " was read " << Name(c.damage)
                       << " and no warning names it; the warnings:" << warnings;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BadDataTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<DataCase>& info) {
                             std::string name = info.param.name + "_" + Name(info.param.damage);
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace game
