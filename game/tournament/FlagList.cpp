/*
 * Turns the PNG files under the flag folder into one sorted list of names and sprites per cup,
 * where a team's position is its id. A request goes through List, which returns a cached list or
 * has BuildList pick the folders, AddFolder gather their flags and ReadFlag decode them. Lists and
 * sprites share one cache that lasts until the program ends, so a cup's first request does the
 * disk work and no setup call is needed.
 */
#include "game/tournament/FlagList.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/Resources.h"
#include "game/art/ArtMetrics.h"
#include "game/state/GameValues.h"

namespace game::FlagList {

namespace {

namespace fs = std::filesystem;

constexpr const char* kWorldCup = "World Cup";

// Letters compared without case, then byte by byte: the same order on every device and locale,
// so the positions that stored team ids point at never move.
struct ByName {
    // The byte comparison settles names that differ only in case, so they stay separate map keys:
    // "Chad" and "chad" tie when lowered, then 'C' (67) sorts before 'c' (99).
    bool operator()(const std::string& a, const std::string& b) const {
        // Taking unsigned char keeps bytes above 127 in the same order whether or not plain char
        // is signed; only A to Z are folded.
        const auto lower = [](unsigned char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        };
        const bool less =
            std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                         [&](char x, char y) { return lower(x) < lower(y); });
        if (less) return true;
        const bool greater =
            std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                         [&](char x, char y) { return lower(x) < lower(y); });
        return !greater && a < b;
    }
};

// names[i] and sprites[i] belong to the same team, and i is its id. Adding or removing a PNG
// shifts the ids after it, which is why CheckTeam in CupStore.cpp compares the stored name as well
// as the id.
struct TeamList {
    std::vector<std::string> names;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

struct Cache {
    // By the PNG's full path: a file is decoded once however many cups list it.
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    // By flag folder and cup name, so another data directory (tests) gets lists of its own.
    std::map<std::string, TeamList> lists;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// A failed read returns null and is not cached, so another cup's list that includes the file tries
// it again.
std::shared_ptr<engine::Sprite> ReadFlag(const fs::path& path, const std::string& name) {
    Cache& cache = TheCache();
    const std::string key = path.string();
    const auto known = cache.sprites.find(key);
    if (known != cache.sprites.end()) return known->second;
    std::shared_ptr<engine::Texture> texture = engine::ImageFile::ReadPng(key, name);
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // The flag's width is a paddle's diameter, so it fills the paddle it is drawn on.
    const float paddleUnits = ArtMetrics::kPaddlePixels / ArtMetrics::kPaddlePixelsPerUnit;
    // Pixels per unit is chosen from the texture's own width: for a paddle 2 units wide, a 256
    // pixel flag gets 128 pixels per unit and a 512 pixel one gets 256, and both come out 2 units
    // wide.
    auto sprite =
        engine::Sprite::Create(texture, static_cast<float>(texture->width()) / paddleUnits, name);
    cache.sprites.emplace(key, sprite);
    return sprite;
}

// The cup folders under the flag folder, in name order.
std::vector<std::string> CupFolders(const fs::path& root) {
    std::vector<std::string> out;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // An entry whose type cannot be read is skipped on its own; sharing the loop's error code
        // would end the whole listing.
        std::error_code typeError;
        if (it->is_directory(typeError)) out.push_back(it->path().filename().string());
    }
    if (error) engine::Log::Error("flags: cannot read ", root.string(), ": ", error.message());
    // Directory iteration has no fixed order. This order decides which folder comes later, and so
    // whose flag wins when two hold the same name.
    std::sort(out.begin(), out.end(), ByName());
    return out;
}

// Adds the readable flags of one folder; a later folder's flag replaces an earlier one's.
void AddFolder(const fs::path& folder, const std::string& cupName,
               std::map<std::string, std::shared_ptr<engine::Sprite>, ByName>& flags) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->path().extension() == ".png" && it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        engine::Log::Error("flags: cannot read ", folder.string(), ": ", error.message());
    }
    // The map orders the names itself; sorting here keeps the order of reads and error lines the
    // same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        // Only a readable PNG replaces an entry, so a broken copy in a later folder leaves the
        // earlier folder's flag in place.
        if (auto sprite = ReadFlag(file, name)) {
            flags[name] = std::move(sprite);
        } else {
            engine::Log::Error("flags: ", file.string(), " is unreadable; ", name,
                               " left out of the ", cupName);
        }
    }
}

TeamList BuildList(const fs::path& root, const std::string& cupName) {
    const std::vector<std::string> folders = CupFolders(root);
    std::vector<std::string> chosen;
    if (cupName == kWorldCup) {
        chosen = folders;
    } else if (std::find(folders.begin(), folders.end(), cupName) != folders.end()) {
        chosen.push_back(cupName);
    }
    if (chosen.empty()) {
        engine::Log::Error("flags: no flag folder for \"", cupName, "\" under ", root.string(),
                           "; the cup has no teams");
    }
    std::map<std::string, std::shared_ptr<engine::Sprite>, ByName> flags;
    for (const std::string& folder : chosen) AddFolder(root / folder, cupName, flags);
    TeamList list;
    for (auto& [name, sprite] : flags) {
        list.names.push_back(name);
        list.sprites.push_back(sprite);
    }
    return list;
}

// An empty or short list is cached too, so files added while the program runs are not picked up.
// The returned reference stays valid because std::map does not move its elements on insertion.
const TeamList& List(const std::string& cupName) {
    const fs::path root = engine::Resources::DataPath("flags");
    const std::string key = root.string() + '\n' + cupName;
    auto& lists = TheCache().lists;
    auto it = lists.find(key);
    if (it == lists.end()) it = lists.emplace(key, BuildList(root, cupName)).first;
    return it->second;
}

}  // namespace

const std::vector<std::string>& TeamNames(const std::string& cupName) {
    return List(cupName).names;
}

void LoadFlags(const std::string& cupName) {
    GameValues.flagSprites = List(cupName).sprites;
}

std::shared_ptr<engine::Sprite> FlagSprite(const std::string& teamName) {
    const TeamList& all = List(kWorldCup);
    // The search must use the comparator the list was sorted with. It yields the first name not
    // ordered before teamName, so the exact comparison below is what rejects an unknown name or
    // one in different case.
    const auto it = std::lower_bound(all.names.begin(), all.names.end(), teamName, ByName());
    if (it == all.names.end() || *it != teamName) return nullptr;
    return all.sprites[static_cast<size_t>(it - all.names.begin())];
}

}  // namespace game::FlagList
