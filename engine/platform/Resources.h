#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Assets by path ("Paddles/player-3"). The art generators and data loaders fill the registry,
// either with a ready object or with a maker that runs on the first Load.
class Resources {
public:
    template <class T>
    static void Add(const std::string& path, std::shared_ptr<T> asset) {
        Entry& e = Registry()[path];
        e.type = std::type_index(typeid(T));
        e.asset = std::move(asset);
        e.maker = nullptr;
    }
    template <class T>
    static void AddMaker(const std::string& path, std::function<std::shared_ptr<T>()> maker) {
        Entry& e = Registry()[path];
        e.type = std::type_index(typeid(T));
        e.asset.reset();
        e.maker = [maker = std::move(maker)]() -> std::shared_ptr<void> { return maker(); };
    }

    // The asset at path, or null (with one log line) when there is none of that type.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(path, std::type_index(typeid(T))));
    }
    // Every asset of that type directly or deeper under folder, ordered by path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : PathsUnder(folder, std::type_index(typeid(T)))) {
            out.push_back(Load<T>(path));
        }
        return out;
    }
    // How many assets of that type LoadAll would give, without making any of them.
    template <class T>
    static size_t CountAll(const std::string& folder) {
        return PathsUnder(folder, std::type_index(typeid(T))).size();
    }
    static bool Has(const std::string& path) { return Registry().count(path) > 0; }
    // Whether the asset at path exists already (a Load would make nothing).
    static bool Made(const std::string& path) {
        const auto it = Registry().find(path);
        return it != Registry().end() && it->second.asset != nullptr;
    }
    static void Clear() { Registry().clear(); }

    // Read-only data shipped with the game: next to the executable (data/), else the source tree.
    static std::string DataPath(const std::string& relative = {});
    // A data file's whole text; std::nullopt, logged with the reason, when it cannot be read.
    static std::optional<std::string> LoadText(const std::string& relative);
    static void SetDataDirectory(std::string directory);

private:
    struct Entry {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> asset;
        std::function<std::shared_ptr<void>()> maker;
    };
    static std::map<std::string, Entry>& Registry();
    static std::shared_ptr<void> LoadErased(const std::string& path, std::type_index type);
    static std::vector<std::string> PathsUnder(const std::string& folder, std::type_index type);
};

}  // namespace engine
