#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace game {

// A generated picture or clip the game may start without: read from the art cache, or else
// made, on the art cache's thread while the frames go on (the menu's music and previews). The
// web build has no threads (and no cache): there it is made on the first Take.
template <class T>
class PendingAsset {
public:
    using Maker = std::function<std::shared_ptr<T>()>;

    // `path` is the asset's resource path; `make` draws or synthesises it and touches nothing
    // the game's thread uses; `recipe` is the cached copy's, as ArtCache has it.
    static std::shared_ptr<PendingAsset> Start(const std::string& path, Maker make,
                                               const std::string& recipe = {});
    // One already at hand, ready at once.
    static std::shared_ptr<PendingAsset> Ready(const std::string& path, std::shared_ptr<T> asset);

    // True once Take will not wait.
    bool ready() const;
    // The asset (null when making it failed). On the first Take it joins the resources under its
    // path; one made here was stored in the cache by the thread that made it.
    std::shared_ptr<T> Take();

private:
    struct Shared;
    explicit PendingAsset(std::string path);

    std::string path_;
    std::shared_ptr<Shared> shared_;
    bool taken_ = false;
};

using PendingClip = PendingAsset<engine::AudioClip>;
using PendingPicture = PendingAsset<engine::Sprite>;

}  // namespace game
