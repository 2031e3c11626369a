#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Where sounds go: the SDL_mixer device, or the recording back end, which plays nothing but
// keeps the list of what was started and tracks every voice on the frame clock (real time,
// so a game paused by the time scale still hears its sounds end), exactly as the device
// would. The recording back end is the default until Open succeeds.
class AudioBackend {
public:
    enum class Kind { Recording, Mixer };

    // A sound that started, as the recording back end saw it.
    struct Played {
        std::string clip;
        double time = 0.0;    // Time::realtimeAsDouble() when it started
        float volume = 0.0f;  // source volume × one-shot scale, 0 when muted
        bool loop = false;
        bool oneShot = false;
    };
    // A voice that is playing or paused.
    struct Voice {
        std::string clip;
        double position = 0.0;  // seconds into the clip
        float volume = 0.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;  // by its source
    };

    // Opens the device (44.1 kHz, 16-bit stereo, 32 voices). Never fails: without a usable
    // device it logs one warning and keeps the recording back end. Voices already playing stop.
    static Kind Open();
    // Closes the device if open and records from now on (headless runs, tests).
    static void UseRecording();
    static void Close();
    static Kind kind();

    // The most recent few thousand sounds started on the recording back end, oldest first.
    static const std::vector<Played>& played();
    static void ClearRecording();

    // Voices alive now, in the order they started.
    static std::vector<Voice> voices();
    static void StopAll();

private:
    friend class AudioSource;
    friend class AudioListener;
    using VoiceId = uint64_t;

    // 0 when nothing could start (no clip, an empty clip, a device failure).
    static VoiceId Start(const void* owner, const std::shared_ptr<AudioClip>& clip, float volume,
                         float scale, bool loop, bool oneShot);
    static void Stop(VoiceId id);
    static void StopOwner(const void* owner);
    static void SetPaused(VoiceId id, bool paused);
    static void SetOwnerVolume(const void* owner, float volume);
    // Alive and not paused by its source.
    static bool IsPlaying(VoiceId id);
    static bool IsPaused(VoiceId id);
    static double Position(VoiceId id);
    // The listener's volume or pause changed.
    static void ApplyListener();
};

}  // namespace engine
