/*
 * Holds the registry of assets by path, and locates and reads the data files. The typed templates
 * go through LoadErased and PathsUnder, which compare the stored type, and the first load of an
 * entry with a maker swaps the maker for its result. Data paths start from the override directory
 * if one is set, else from the one found by a single search.
 */
#include "engine/platform/Resources.h"

#include <SDL.h>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"

namespace engine {
namespace {

// Empty means no override, so setting an empty directory brings back the one found by the search.
std::string& DataDirectoryOverride() {
    static std::string dir;
    return dir;
}

std::string FindDataDirectory() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (char* base = SDL_GetBasePath()) {
        candidates.emplace_back(fs::path(base) / "data");
        SDL_free(base);
    }
#ifdef ENGINE_SOURCE_DATA_DIR
    candidates.emplace_back(ENGINE_SOURCE_DATA_DIR);
#endif
    for (const auto& c : candidates) {
        std::error_code ec;
        // With the error code overload, a candidate that cannot be examined counts as no directory
        // instead of throwing.
        if (fs::is_directory(c, ec)) return c.string();
    }
    return candidates.empty() ? std::string("data") : candidates.front().string();
}

}  // namespace

std::map<std::string, Resources::Entry>& Resources::Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}

std::shared_ptr<void> Resources::LoadErased(const std::string& path, std::type_index type) {
    auto& registry = Registry();
    const auto it = registry.find(path);
    // The type must be the very one registered, as Load casts the result without a further check;
    // asking for a base class of it gives null.
    if (it == registry.end() || it->second.type != type) {
        static std::set<std::string> reported;
        if (reported.insert(path).second) {
            Log::Warning("Resources: nothing of the asked type at \"", path, "\"");
        }
        return nullptr;
    }
    Entry& e = it->second;
    // Map entries stay in place when others are added, so e remains valid if the maker registers
    // more assets. The maker is dropped after its run, even when it returned null.
    if (!e.asset && e.maker) {
        e.asset = e.maker();
        e.maker = nullptr;
    }
    return e.asset;
}

std::vector<std::string> Resources::PathsUnder(const std::string& folder, std::type_index type) {
    std::vector<std::string> out;
    // The closing slash makes "Paddles" match "Paddles/player-3" but not "Paddles2/a"; an empty
    // folder matches every path.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const auto& [path, entry] : Registry()) {
        if (entry.type == type && path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
    }
    return out;
}

void Resources::SetDataDirectory(std::string directory) {
    DataDirectoryOverride() = std::move(directory);
}

std::string Resources::DataPath(const std::string& relative) {
    static const std::string found = FindDataDirectory();
    const std::string& base = DataDirectoryOverride().empty() ? found : DataDirectoryOverride();
    return relative.empty() ? base : (std::filesystem::path(base) / relative).string();
}

std::optional<std::string> Resources::LoadText(const std::string& relative) {
    const std::string path = DataPath(relative);
    std::string why;
    std::optional<std::string> text = TextFile::Read(path, why);
    if (!text) Log::Warning("Resources: cannot read data file ", path, ": ", why);
    return text;
}

}  // namespace engine
