#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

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

// The last line of a run's output that parses as a JSON object: a bot's summary.
inline nlohmann::json LastJsonObject(const std::string& output) {
    std::istringstream lines(output);
    nlohmann::json found;
    for (std::string line; std::getline(lines, line);) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object()) found = std::move(parsed);
    }
    return found;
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

// One headless match of the AI against the bot: its seed and what happened in it.
struct PlayedMatch {
    int code = -1;
    std::string seed;                 // as logged
    std::vector<std::string> record;  // every goal, the result, the frame it ended on
    std::string output;
};

inline PlayedMatch PlayMatch(const std::string& extra = {}) {
    const ScratchDir dir;
    PlayedMatch match;
    const ProcessResult run =
        RunGame("--match --autoplay --headless --data-dir " + dir.path() + " " + extra);
    match.code = run.code;
    match.output = run.output;
    std::istringstream lines(run.output);
    const std::string seedTag = "random seed ";
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.find(seedTag); at != std::string::npos) {
            const std::string rest = line.substr(at + seedTag.size());
            match.seed = rest.substr(0, rest.find(' '));
        }
        if (line.find("score: ") != std::string::npos ||
            line.find("match over") != std::string::npos ||
            line.find("] ran ") != std::string::npos) {
            match.record.push_back(line);
        }
    }
    return match;
}

}  // namespace app
