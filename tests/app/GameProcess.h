#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace app {

struct ProcessResult {
    int code;
    std::string output;  // stdout and stderr together
};

// Runs the built game as a player would start it, with no display, and waits for it to end.
inline ProcessResult RunGame(const std::string& args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(NEONHOCKEY_GAME_LAUNCHER " ") + NEONHOCKEY_BINARY_DIR +
                                "/neonhockey " + args + " 2>&1";
    ProcessResult run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh directory for one run's save store, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/neonhockey-app-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "/tmp/neonhockey-app";
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace app
