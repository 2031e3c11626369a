#pragma once

namespace engine {

// Settings that act on every sound at once: the master volume and a global pause (e.g. while
// the game is in the background). Both return to their defaults on Runtime::Reset.
class AudioListener {
public:
    static float volume() { return volume_; }
    // Clamped to 0..1; applies to the voices already playing.
    static void SetVolume(float volume);
    static bool pause() { return pause_; }
    // Pausing freezes every voice where it is; sounds started meanwhile wait too.
    static void SetPause(bool pause);

private:
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
};

}  // namespace engine
