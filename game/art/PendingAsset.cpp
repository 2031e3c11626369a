/*
 * Hands over a picture or clip that may still be in the making on another thread. Start queues a
 * job for the cache writer's thread, the job fills the Shared block, and Take waits for the
 * block's done flag, then registers the asset with engine::Resources. The job holds its own
 * reference to the block, so a PendingAsset may be dropped before its job has run. The Emscripten
 * build queues nothing: the first Take does the work on the caller's thread.
 */
#include "game/art/PendingAsset.h"

#include <utility>

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/art/ArtCache.h"
#include "game/art/ArtCacheWriter.h"

namespace game {
#ifndef __EMSCRIPTEN__
namespace {

// The unnamed last pointer just picks the overload, so Start can reach the sound or the picture
// loader by passing a typed null.
std::shared_ptr<engine::AudioClip> FromCache(const std::string& directory, const std::string& path,
                                             const std::string& recipe, const engine::AudioClip*) {
    return ArtCache::LoadSound(directory, path, recipe);
}

std::shared_ptr<engine::Sprite> FromCache(const std::string& directory, const std::string& path,
                                          const std::string& recipe, const engine::Sprite*) {
    return ArtCache::LoadPicture(directory, path, recipe);
}

}  // namespace
#endif

template <class T>
struct PendingAsset<T>::Shared {
    Maker make;
    std::shared_ptr<T> asset;
    bool done = false;
#ifndef __EMSCRIPTEN__
    // Guards asset and done once the job is posted; make is set before that and needs no lock.
    std::mutex mutex;
    std::condition_variable finished;
#endif
};

template <class T>
PendingAsset<T>::PendingAsset(std::string path)
    : path_(std::move(path)), shared_(std::make_shared<Shared>()) {}

template <class T>
std::shared_ptr<PendingAsset<T>> PendingAsset<T>::Ready(const std::string& path,
                                                        std::shared_ptr<T> asset) {
    std::shared_ptr<PendingAsset> pending(new PendingAsset(path));
    pending->shared_->asset = std::move(asset);
    pending->shared_->done = true;
    return pending;
}

template <class T>
std::shared_ptr<PendingAsset<T>> PendingAsset<T>::Start(const std::string& path, Maker make,
                                                        const std::string& recipe) {
    const std::string directory = ArtCache::Directory();
    std::shared_ptr<PendingAsset> pending(new PendingAsset(path));
    pending->shared_->make = std::move(make);
#ifdef __EMSCRIPTEN__
    (void)directory;  // the page keeps no cache
    (void)recipe;
#else
    // Ahead of the queued file writes: the player meets this one, nobody waits for those. Even
    // the cached copy is read there: a warm start does not wait for a panel's worth of PNGs.
    ArtCacheWriter::PostFirst([state = pending->shared_, directory, path, recipe] {
        std::shared_ptr<T> asset;
        // When the writer is abandoning its work, loading and making are both skipped, but done is
        // still set below: a waiting Take gets null instead of hanging.
        const bool wanted = !ArtCacheWriter::Abandoning();
        if (wanted && !directory.empty())
            asset = FromCache(directory, path, recipe, static_cast<const T*>(nullptr));
        if (wanted && !asset && state->make) {
            asset = state->make();
            // Stored here, so the next start finds it even if this run never takes it.
            if (asset && !directory.empty())
                ArtCache::StoreOnWriter(directory, path, recipe, *asset);
        }
        // Locked just for the handover, so ready() does not stall while the asset is being made.
        std::lock_guard<std::mutex> lock(state->mutex);
        state->asset = std::move(asset);
        state->done = true;
        state->finished.notify_all();
    });
#endif
    return pending;
}

template <class T>
bool PendingAsset<T>::ready() const {
#ifdef __EMSCRIPTEN__
    return true;
#else
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->done;
#endif
}

template <class T>
std::shared_ptr<T> PendingAsset<T>::Take() {
#ifdef __EMSCRIPTEN__
    if (!shared_->done) {
        // Something else may have loaded it meanwhile (the page keeps no cache to share it).
        if (engine::Resources::Made(path_)) {
            shared_->asset = engine::Resources::Load<T>(path_);
        } else if (shared_->make) {
            shared_->asset = shared_->make();
        }
        shared_->done = true;
    }
    std::shared_ptr<T> asset = shared_->asset;
#else
    std::shared_ptr<T> asset;
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        // The predicate covers a job that finished before the wait began, and spurious wake-ups.
        shared_->finished.wait(lock, [this] { return shared_->done; });
        asset = shared_->asset;
    }
#endif
    // A null asset is not registered, and taken_ keeps a later Take from adding it again. taken_
    // is outside the lock, so calls to Take must not overlap.
    if (!taken_ && asset) engine::Resources::Add<T>(path_, asset);
    taken_ = true;
    return asset;
}

// The template bodies live here, so a new T needs a line here and its own FromCache overload.
template class PendingAsset<engine::AudioClip>;
template class PendingAsset<engine::Sprite>;

}  // namespace game
