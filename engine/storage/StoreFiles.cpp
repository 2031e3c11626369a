/*
 * Sets damaged store files aside under names nobody uses yet and tells whether a directory takes
 * new files. Moving and copying both get their target from one name search, which looks at the
 * database name and its side names together, so a set keeps one common stem. File system errors
 * come back as values or reason texts through error codes.
 */
#include "engine/storage/StoreFiles.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A function-local static is built on first use, so setting the probe does not depend on
// initialisation order.
std::function<bool(const std::string&)>& WritableProbe() {
    static std::function<bool(const std::string&)> probe;
    return probe;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

// Any entry counts, a dangling link too; a name that cannot be looked at is taken.
bool Taken(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return status.type() != fs::file_type::not_found;
}

// "<path>.damaged-<stamp>[-n]" with no file of that name or any side file of it.
std::string FreeAsideName(const std::string& path) {
    const std::string base = path + ".damaged-" + UtcStamp();
    std::string aside = base;
    auto taken = [](const std::string& name) {
        if (Taken(name)) return true;
        for (const char* suffix : StoreFiles::kSideFiles) {
            if (Taken(name + suffix)) return true;
        }
        return false;
    };
    // The first choice has no number; if it is taken, "-2" is tried, then "-3", until the name and
    // its side names are all free.
    for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

}  // namespace

std::optional<std::uintmax_t> StoreFiles::Size(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

bool StoreFiles::MoveAside(const std::string& path, std::string& aside, std::string& failure) {
    aside = FreeAsideName(path);
    auto move = [&](const std::string& suffix) {
        const std::string from = path + suffix;
        // A file that does not exist counts as moved, since a store often lacks some side files.
        if (!Taken(from)) return true;
        std::error_code error;
        fs::rename(from, aside + suffix, error);
        if (error) failure = "cannot rename " + from + ": " + error.message();
        return !error;
    };
    // The database goes first, and the first failed rename ends the move; files already renamed
    // stay under the aside name.
    if (!move({})) return false;
    for (const char* suffix : kSideFiles) {
        if (!move(suffix)) return false;
    }
    return true;
}

bool StoreFiles::CopyAside(const std::string& path, const char* suffix, std::string& copy,
                           std::string& failure) {
    copy = FreeAsideName(path) + suffix;
    std::error_code error;
    // With no copy option set, an existing target is an error and is not overwritten.
    fs::copy_file(path + suffix, copy, fs::copy_options::none, error);
    if (error) {
        failure = "cannot copy " + path + suffix + ": " + error.message();
        return false;
    }
    return true;
}

bool StoreFiles::DirectoryWritable(const std::string& directory) {
    const std::string dir = directory.empty() ? std::string(".") : directory;
    if (WritableProbe()) return WritableProbe()(dir);
    // Making a file in a directory needs search permission as well as write permission.
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

void StoreFiles::SetWritableProbe(std::function<bool(const std::string&)> probe) {
    WritableProbe() = std::move(probe);
}

}  // namespace engine
