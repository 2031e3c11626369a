/*
 * Loads a regular file into a string in 64 KB chunks, after ruling out paths that are not regular
 * files. Each failure fills the reason and returns nothing, so a partly read text never reaches
 * the caller.
 */
#include "engine/storage/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

}  // namespace

std::optional<std::string> TextFile::Read(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    why.clear();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        why = ErrnoText(error.value());
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        why = "it is a directory";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        why = "it is not a regular file";
        return std::nullopt;
    }
    // C streams, not iostreams: a failing read is an error code here, never an exception.
    errno = 0;
    // The deleter closes the stream on every return below; unique_ptr does not call it for null.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        why = ErrnoText(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        // Checked before appending, so the text never grows past the limit; exactly 16 MB still
        // passes.
        if (text.size() + got > kMaxBytes) {
            why = "it is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
            return std::nullopt;
        }
        text.append(buffer, got);
        // A short read means end of file or an error; ferror below tells them apart.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        why = "read error: " + ErrnoText(errno);
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
