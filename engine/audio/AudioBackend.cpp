/*
 * Plays clips through SDL_mixer, or, when no device is open, keeps a log of starts and simulates
 * each voice by clock. Both modes share one list of voices, identified by ids that are never
 * reused. Start adds a voice, and finished ones are pruned lazily by later calls, so nothing needs
 * to run per frame. A voice on the mixer also owns a channel, and channelOwner must agree with the
 * voice's own channel field. Listener changes reach running voices through ApplyListener.
 */
#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// 1024 frames at 44100 Hz are about 23 ms of sound per buffer: smaller means less delay but a
// higher risk of dropouts.
constexpr int kChunkFrames = 1024;
constexpr int kVoices = 32;
constexpr size_t kMaxPlayed = 4096;  // a long headless run must not grow without bound

// One playing or paused sound. An id of 0 marks an entry that the next Prune removes.
struct VoiceState {
    uint64_t id = 0;
    const void* owner = nullptr;
    std::shared_ptr<AudioClip> clip;  // keeps the device copy alive while the mixer reads it
    float volume = 1.0f;              // the owner's, mute applied
    float scale = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;  // by its source
    bool frozen = false;  // clock stopped: paused by its source or by the listener
    // Seconds played up to the last freeze. The time since resumedAt is added only while the clock
    // runs.
    double elapsed = 0.0;
    double resumedAt = 0.0;
    int channel = -1;  // mixer channel; -1 when recording
};

struct State {
    AudioBackend::Kind kind = AudioBackend::Kind::Recording;
    int generation = 0;  // one per device opened, so clips convert again for a new device
    uint64_t lastId = 0;
    std::vector<VoiceState> voices;
    // Voice id per mixer channel, 0 when unowned. Its size is the number of channels the mixer
    // granted.
    std::vector<uint64_t> channelOwner;
    std::vector<AudioBackend::Played> played;
};

double Now() {
    return Time::realtimeAsDouble();
}

float Clamp01(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN gives 0
}

// Declared early because the reset handler in S() needs it.
void HaltAll(State& s);

State& S() {
    // Never destroyed: components alive at exit may still stop their voices.
    static State* state = [] {
        auto* created = new State();
        // The handler may call S() because it runs on a later reset, once the static is
        // initialised. A reset drops voices and the log but keeps the device open and lastId
        // counting, so ids held from before match nothing.
        Runtime::worldReset().Subscribe(created, [] {
            State& st = S();
            HaltAll(st);
            st.played.clear();
            AudioListener::SetVolume(1.0f);
            AudioListener::SetPause(false);
        });
        return created;
    }();
    return *state;
}

bool Mixing(const State& s) {
    return s.kind == AudioBackend::Kind::Mixer;
}

// With elapsed 2.0, resumedAt 10.0 and a current time of 13.0 the result is 5.0. A frozen voice
// stays at 2.0.
double RawPosition(const VoiceState& v) {
    return v.elapsed + (v.frozen ? 0.0 : Now() - v.resumedAt);
}

// Seconds into the clip: wrapped when looping, at most its length otherwise.
double PositionOf(const VoiceState& v) {
    const double length = v.clip->length();
    // An empty clip would make fmod divide by zero and return NaN.
    if (length <= 0.0) return 0.0;
    const double raw = RawPosition(v);
    // At 6.0 s into a 2.5 s clip, a looping voice is at 1.0 and a one-time voice at 2.5.
    return v.loop ? std::fmod(raw, length) : std::min(raw, length);
}

// On the mixer the channel decides: the voice is over once the channel stops or belongs to another
// id. A paused channel still counts as playing for Mix_Playing. When recording, the clock decides,
// so looping voices never end and frozen ones do not advance.
bool Ended(const State& s, const VoiceState& v) {
    if (Mixing(s)) {
        const auto ch = static_cast<size_t>(v.channel);
        return v.channel < 0 || ch >= s.channelOwner.size() || s.channelOwner[ch] != v.id ||
               Mix_Playing(v.channel) == 0;
    }
    return !v.loop && RawPosition(v) >= v.clip->length();
}

int MixVolume(const VoiceState& v) {
    // The owner's volume times scale is capped at 1 before the listener's volume applies. For
    // example 0.5 * 1.5 at listener volume 1 gives 0.75, or 96 of 128.
    const float level = Clamp01(v.volume * v.scale) * AudioListener::volume();
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

void Release(State& s, VoiceState& v) {
    if (v.channel < 0) return;
    const auto ch = static_cast<size_t>(v.channel);
    // Only a channel still owned by this voice is halted, so a stale number cannot silence another
    // sound.
    if (ch < s.channelOwner.size() && s.channelOwner[ch] == v.id) {
        if (Mixing(s)) Mix_HaltChannel(v.channel);
        s.channelOwner[ch] = 0;
    }
    v.channel = -1;
}

// Marks the voice for removal by the next Prune.
void Discard(State& s, VoiceState& v) {
    // Release compares the id with channelOwner, so the id may be cleared only afterwards.
    Release(s, v);
    v.id = 0;
}

// Drops the voices that have finished.
void Prune(State& s) {
    for (auto& v : s.voices) {
        if (v.id != 0 && Ended(s, v)) Discard(s, v);
    }
    s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(),
                                  [](const VoiceState& v) { return v.id == 0; }),
                   s.voices.end());
}

// The pointer refers into the voices vector and is valid only until a voice is added or removed. A
// voice found finished is pruned and reported as null.
VoiceState* Find(uint64_t id) {
    if (id == 0) return nullptr;
    State& s = S();
    for (auto& v : s.voices) {
        if (v.id != id) continue;
        if (!Ended(s, v)) return &v;
        Prune(s);
        return nullptr;
    }
    return nullptr;
}

void HaltAll(State& s) {
    // Channels are halted before the list is cleared, because the voices hold the clips the mixer
    // is reading.
    for (auto& v : s.voices) Release(s, v);
    s.voices.clear();
}

// Stops or restarts the voice's clock (and mixer channel) when its pause state changes.
void ApplyPause(State& s, VoiceState& v) {
    // Two reasons can freeze a voice, and it runs only when neither holds. A source paused by
    // itself therefore stays frozen when the listener resumes.
    const bool freeze = v.paused || AudioListener::pause();
    // Without this check a repeated pause would add the same stretch of time to elapsed twice.
    if (freeze == v.frozen) return;
    const double now = Now();
    if (freeze) {
        v.elapsed += now - v.resumedAt;
        if (Mixing(s) && v.channel >= 0) Mix_Pause(v.channel);
    } else {
        v.resumedAt = now;
        if (Mixing(s) && v.channel >= 0) Mix_Resume(v.channel);
    }
    v.frozen = freeze;
}

// A free mixer channel, else the one of the oldest one-shot (or oldest voice), taken over.
int TakeChannel(State& s) {
    for (size_t ch = 0; ch < s.channelOwner.size(); ++ch) {
        if (s.channelOwner[ch] == 0 && Mix_Playing(static_cast<int>(ch)) == 0) {
            return static_cast<int>(ch);
        }
    }
    // Voices are appended in start order and erased without reordering, so the first match is the
    // oldest. One-shots go first, which spares loops and music-like voices while possible.
    auto victim = std::find_if(s.voices.begin(), s.voices.end(),
                               [](const VoiceState& v) { return v.oneShot && v.channel >= 0; });
    if (victim == s.voices.end()) {
        victim = std::find_if(s.voices.begin(), s.voices.end(),
                              [](const VoiceState& v) { return v.channel >= 0; });
    }
    if (victim == s.voices.end()) return -1;
    const int ch = victim->channel;
    Release(s, *victim);
    // Erasing shifts the vector, so the voice being started must not be in it yet. Start adds it
    // only after the channel is secured.
    s.voices.erase(victim);
    return ch;
}

bool StartOnMixer(State& s, VoiceState& v) {
    Mix_Chunk* chunk = v.clip->DeviceChunk(s.generation);
    if (chunk == nullptr) return false;
    const int ch = TakeChannel(s);
    if (ch < 0) return false;
    // Silent until paused, so a sound started under the listener's pause makes no click.
    Mix_Volume(ch, v.frozen ? 0 : MixVolume(v));
    // A loop count of -1 repeats forever, and 0 plays the clip once.
    if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
        Log::Warning("audio clip \"", v.clip->name(), "\" cannot play: ", Mix_GetError());
        return false;
    }
    if (v.frozen) {
        Mix_Pause(ch);
        // The real volume is set now that the channel is paused, so resuming needs no further
        // step.
        Mix_Volume(ch, MixVolume(v));
    }
    v.channel = ch;
    s.channelOwner[static_cast<size_t>(ch)] = v.id;
    return true;
}

void CloseMixer(State& s) {
    // This runs while the kind is still Mixer, since Release halts channels only in that mode. The
    // log of played sounds is kept.
    HaltAll(s);
    if (!Mixing(s)) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.channelOwner.clear();
    s.kind = AudioBackend::Kind::Recording;
}

}  // namespace

// Calling it with the mixer already open changes nothing. Each failure undoes the steps done so
// far and leaves the backend recording, so callers can go on starting sounds either way.
AudioBackend::Kind AudioBackend::Open() {
    State& s = S();
    if (Mixing(s)) return s.kind;
    // Voices started while recording have no channel and could not carry over to the device.
    HaltAll(s);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no audio device (", SDL_GetError(), "): sounds are recorded, not played");
        return s.kind;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        Log::Warning("audio device cannot be opened (", Mix_GetError(),
                     "): sounds are recorded, not played");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return s.kind;
    }
    const int voices = Mix_AllocateChannels(kVoices);
    if (voices <= 0) {
        Log::Warning("audio device has no voices: sounds are recorded, not played");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return s.kind;
    }
    // Sized by what the mixer granted, which may differ from kVoices.
    s.channelOwner.assign(static_cast<size_t>(voices), 0);
    s.kind = Kind::Mixer;
    ++s.generation;
    Mix_Volume(-1, MIX_MAX_VOLUME);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // Asks for the settings really in use, which can differ from those requested.
    Mix_QuerySpec(&frequency, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("audio: ", driver != nullptr ? driver : "?", " driver, ", frequency, " Hz, ",
              channels, " channels, ", voices, " voices");
    return s.kind;
}

void AudioBackend::UseRecording() {
    CloseMixer(S());
}

void AudioBackend::Close() {
    CloseMixer(S());
}

AudioBackend::Kind AudioBackend::kind() {
    return S().kind;
}

const std::vector<AudioBackend::Played>& AudioBackend::played() {
    return S().played;
}

void AudioBackend::ClearRecording() {
    S().played.clear();
}

std::vector<AudioBackend::Voice> AudioBackend::voices() {
    State& s = S();
    Prune(s);
    std::vector<Voice> out;
    out.reserve(s.voices.size());
    for (const auto& v : s.voices) {
        // The reported volume leaves out the listener's, and paused means paused by the source
        // only.
        out.push_back({v.clip->name(), PositionOf(v), Clamp01(v.volume * v.scale), v.loop,
                       v.oneShot, v.paused});
    }
    return out;
}

void AudioBackend::StopAll() {
    HaltAll(S());
}

// Returns 0, an id no voice has, when there is no clip, the clip has no frames or the mixer cannot
// play it.
AudioBackend::VoiceId AudioBackend::Start(const void* owner, const std::shared_ptr<AudioClip>& clip,
                                          float volume, float scale, bool loop, bool oneShot) {
    if (!clip) return 0;
    State& s = S();
    Prune(s);
    VoiceState v;
    v.id = ++s.lastId;
    v.owner = owner;
    v.clip = clip;
    v.volume = Clamp01(volume);
    v.scale = scale > 0.0f ? scale : 0.0f;
    v.loop = loop;
    v.oneShot = oneShot;
    // Under a paused listener the voice starts frozen at position 0 and waits for ApplyListener.
    v.frozen = AudioListener::pause();
    v.resumedAt = Now();
    if (!Mixing(s)) {
        if (s.played.size() >= kMaxPlayed) {
            // Dropping the older 2048 entries at once keeps the costly shift rare.
            s.played.erase(s.played.begin(), s.played.begin() + kMaxPlayed / 2);
        }
        // Logged before the empty-clip check, so starts of empty clips are recorded too.
        s.played.push_back({clip->name(), Now(), Clamp01(v.volume * v.scale), loop, oneShot});
    }
    if (clip->frameCount() == 0) return 0;  // nothing to hear: over as soon as it starts
    if (Mixing(s) && !StartOnMixer(s, v)) return 0;
    s.voices.push_back(std::move(v));
    // The id is read from lastId because v has been moved from.
    return s.lastId;
}

void AudioBackend::Stop(VoiceId id) {
    State& s = S();
    for (auto& v : s.voices) {
        // Discard only marks the voice, since erasing here would disturb the loop. Prune removes
        // it afterwards.
        if (v.id == id && id != 0) Discard(s, v);
    }
    Prune(s);
}

void AudioBackend::StopOwner(const void* owner) {
    State& s = S();
    for (auto& v : s.voices) {
        if (v.owner == owner) Discard(s, v);
    }
    Prune(s);
}

void AudioBackend::SetPaused(VoiceId id, bool paused) {
    if (VoiceState* v = Find(id)) {
        v->paused = paused;
        // Unpausing the source does not restart the clock while the listener is paused.
        ApplyPause(S(), *v);
    }
}

void AudioBackend::SetOwnerVolume(const void* owner, float volume) {
    State& s = S();
    for (auto& v : s.voices) {
        if (v.owner != owner) continue;
        // The scale given at Start stays in place, so one-shots keep their own loudness relative
        // to the owner.
        v.volume = Clamp01(volume);
        if (Mixing(s) && v.channel >= 0) Mix_Volume(v.channel, MixVolume(v));
    }
}

bool AudioBackend::IsPlaying(VoiceId id) {
    const VoiceState* v = Find(id);
    // Only the source's own pause counts: a voice held by the listener still reports as playing.
    return v != nullptr && !v->paused;
}

bool AudioBackend::IsPaused(VoiceId id) {
    const VoiceState* v = Find(id);
    return v != nullptr && v->paused;
}

double AudioBackend::Position(VoiceId id) {
    const VoiceState* v = Find(id);
    return v != nullptr ? PositionOf(*v) : 0.0;
}

// Call this after changing the listener's pause or volume. Running voices do not watch those
// values, so they would otherwise keep their old state.
void AudioBackend::ApplyListener() {
    State& s = S();
    Prune(s);
    for (auto& v : s.voices) {
        ApplyPause(s, v);
        if (Mixing(s) && v.channel >= 0) Mix_Volume(v.channel, MixVolume(v));
    }
}

}  // namespace engine
