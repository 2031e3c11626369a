#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class TweenState;

enum class LoopType {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // odd loops play backwards
};

// A handle to a running tween (cheap to copy; copies share the tween). Factories in Tweens
// create tweens; an empty handle ignores every call. Settings are read when the tween starts
// playing, after its delay, which is also when it reads its start value.
class Tween {
public:
    Tween() = default;

    // Fluent settings; the default ease is OutQuad.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops = -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: advance by unscaled time, so a paused game (timeScale 0) still animates.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The end value becomes start value + the given value.
    Tween& SetRelative(bool relative = true);
    Tween& SetId(std::string id);
    // Once this lifetime has expired the tween is killed silently (no callback).
    Tween& SetTarget(std::weak_ptr<const void> lifetime);
    // Called after each applied step, then OnComplete once when the end is reached.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Jumps to the end value and fires OnUpdate then OnComplete once; an endless tween ends
    // its current loop. Callbacks inside a sequence fire only `withCallbacks`.
    void Complete(bool withCallbacks = false);
    void Kill(bool complete = false);
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played since the delay ended; Duration excludes the delay (infinite if endless).
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;
    const std::string& id() const;

    bool operator==(const Tween& other) const { return state_ == other.state_; }

protected:
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    // A tween inside a sequence answers to the sequence only; false (with a log line) then.
    bool Controllable(const char* operation) const;

    std::shared_ptr<TweenState> state_;

private:
    friend class Sequence;
    friend class Tweens;
};

}  // namespace engine
