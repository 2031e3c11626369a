#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fuzz {

std::string ScratchDirectory() {
    // Kept until the very end: the exit handler that removes the directory runs after the
    // destructors of statics made later.
    static const std::string* path = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("neonhockey-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        auto* kept = new std::string(dir.string());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*path, ignored);
        });
        return kept;
    }();
    return *path;
}

bool Journal::LoggedProblem() const {
    for (const auto& line : capture_.lines()) {
        if (line.level != engine::LogLevel::Info) return true;
    }
    return false;
}

}  // namespace fuzz
