#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Reads a whole data file without ever throwing: a directory, a missing or unreadable file, a
// read error or an absurd size gives std::nullopt and a short reason for the caller's one
// log line (which names the file and what the game does instead).
class TextFile {
public:
    // Far above any data file of the game; keeps a wrong path (a device, a disk image) from
    // being read into memory.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    static std::optional<std::string> Read(const std::string& path, std::string& why);
};

}  // namespace engine
