#pragma once

#include <functional>

namespace game {

// Runs the art cache's file writes on one thread of their own, in order, so a first start does
// not wait for PNG compression before its first frame. The web build has no threads: there a
// job runs at once, inside Post.
class ArtCacheWriter {
public:
    static void Post(std::function<void()> job);
    // Ahead of every plain job still waiting, after earlier ones of its kind (something the
    // player will hear or see).
    static void PostFirst(std::function<void()> job);
    // Waits until every posted job has run and ends the thread (a later Post starts another).
    // Called at exit, and by whoever reads the cache back in the same process.
    static void Finish();
    // As Finish, for a cache folder about to be removed: pictures and clips not yet being made
    // are not made (their Take gets nothing); what is made already is still written.
    static void Abandon();
    // True while Abandon waits: makers still queued give up at once.
    static bool Abandoning();
};

}  // namespace game
