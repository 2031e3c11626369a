#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace game {

// Generated pictures and sounds kept on disk between runs, so a match does not draw and
// synthesise again what an earlier run already made. A picture is a PNG with a small JSON
// record beside it (the sprite's rect, pivot, density, name and a checksum of its pixels); a
// sound is raw PCM with the same record. A file that is missing, damaged, of another art
// version or of another recipe is logged and made again, never trusted blindly.
class ArtCache {
public:
    // Bump when any drawing or sound changes: files of older versions are then made again.
    static constexpr int kArtVersion = 2;

    template <class T>
    using Maker = std::function<std::shared_ptr<T>()>;

    // "<data directory>/art-cache"; empty, and nothing cached, before the game has a data
    // directory (tests that run frames themselves).
    static std::string Directory();

    // A maker that reads `path` from the cache, or else makes it and stores it there (the files
    // are written by a thread of their own, after the maker has returned: FinishWrites waits).
    // `recipe` names what the drawing depends on beyond the art version (a table mask's outline);
    // an empty `directory` means Directory() at the time of the load.
    static Maker<engine::Sprite> Picture(std::string path, std::string recipe,
                                         Maker<engine::Sprite> make, std::string directory = {});
    static Maker<engine::AudioClip> Sound(std::string path, std::string recipe,
                                          Maker<engine::AudioClip> make,
                                          std::string directory = {});

    // The cached copy, or null (logged when a file was there but could not be trusted).
    static std::shared_ptr<engine::Sprite> LoadPicture(const std::string& directory,
                                                       const std::string& path,
                                                       const std::string& recipe);
    static std::shared_ptr<engine::AudioClip> LoadSound(const std::string& directory,
                                                        const std::string& path,
                                                        const std::string& recipe);
    // For work already on the art cache's thread: writes at once, and leaves a failure for the
    // game's thread to log (at the next queued store or FinishWrites).
    static void StoreOnWriter(const std::string& directory, const std::string& path,
                              const std::string& recipe, const engine::AudioClip& clip);
    static void StoreOnWriter(const std::string& directory, const std::string& path,
                              const std::string& recipe, const engine::Sprite& sprite);
    // Waits for the stores the makers queued, logging those that failed. Called at exit.
    static void FinishWrites();
    // As FinishWrites, for a cache folder about to be removed: nothing more is made for it.
    static void AbandonWrites();
    // At once, on the calling thread. False, logged, when the files could not be written; the
    // game goes on without them.
    static bool StorePicture(const std::string& directory, const std::string& path,
                             const std::string& recipe, const engine::Sprite& sprite);
    static bool StoreSound(const std::string& directory, const std::string& path,
                           const std::string& recipe, const engine::AudioClip& clip);
};

}  // namespace game
