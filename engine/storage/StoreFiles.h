#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The save store's files as files: sizes, setting damaged ones aside byte for byte, and
// whether the store's directory takes writes. Nothing here opens them with SQLite.
class StoreFiles {
public:
    static constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

    // Size in bytes, or std::nullopt when there is no such file (or it cannot be looked at).
    static std::optional<std::uintmax_t> Size(const std::string& path);

    // Renames the database and its side files to a free "<path>.damaged-<UTC time>[-n]" name
    // (the side files keep their suffix); false with the reason when a rename fails.
    static bool MoveAside(const std::string& path, std::string& aside, std::string& failure);
    // Copies one side file (e.g. "-wal") to the same kind of free name, the original staying.
    static bool CopyAside(const std::string& path, const char* suffix, std::string& copy,
                          std::string& failure);

    // Whether new files can be made in the directory (access(2): a read-only mount says no).
    static bool DirectoryWritable(const std::string& directory);
    // Tests stand in here (root may write where others may not); empty restores access(2).
    static void SetWritableProbe(std::function<bool(const std::string&)> probe);
};

}  // namespace engine
