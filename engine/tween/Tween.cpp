/*
 * Implements the handle through which callers configure and control a tween. Handles share a
 * TweenState, and without one the setters do nothing and the queries return neutral values.
 * Setters return the handle for chaining, while Complete, Kill, Pause and Play first pass through
 * Controllable.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace {

// An empty function becomes a null pointer, so a plain pointer test tells whether there is a
// callback.
TweenState::Callback Wrap(std::function<void()> callback) {
    if (!callback) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(callback));
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A delay that is already over cannot move any more.
    if (state_ && !state_->started()) state_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // Any negative count is stored as -1, the endless marker.
        state_->loops = loops < 0 ? -1 : loops;
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (state_) state_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (state_) state_->relative = relative;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (state_) state_->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(std::weak_ptr<const void> lifetime) {
    if (state_) {
        state_->target = std::move(lifetime);
        // A separate flag is needed because an expired weak_ptr looks the same as one that was
        // never set.
        state_->hasTarget = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // Ignored after a kill, so a dead tween does not take hold of the callback's captures.
    if (state_ && !state_->killed()) state_->onUpdate = Wrap(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_ && !state_->killed()) state_->onComplete = Wrap(std::move(callback));
    return *this;
}

// An empty or killed handle is refused silently, a nested tween with a warning, as moving it would
// put it out of step with its sequence.
bool Tween::Controllable(const char* operation) const {
    if (!state_ || state_->killed()) return false;
    if (state_->nested) {
        Log::Warning("Tween: ", operation,
                     " ignored, a tween inside a sequence follows its sequence");
        return false;
    }
    return true;
}

void Tween::Complete(bool withCallbacks) {
    if (!Controllable("Complete")) return;
    const auto keep = state_;  // a callback may reassign this handle
    keep->Complete(withCallbacks);
}

void Tween::Kill(bool complete) {
    if (!Controllable("Kill")) return;
    // Holds the state through both calls, even if this handle is reassigned meanwhile.
    const auto keep = state_;
    if (complete) {
        // Has to precede the kill, so the tween reaches its end first; callbacks are suppressed.
        keep->Complete(false);
    }
    keep->Kill();
}

void Tween::Pause() {
    if (Controllable("Pause")) state_->paused = true;
}

void Tween::Play() {
    if (Controllable("Play")) state_->paused = false;
}

bool Tween::IsActive() const {
    return state_ && !state_->killed();
}

bool Tween::IsPlaying() const {
    return IsActive() && !state_->paused && !state_->completed();
}

float Tween::Elapsed(bool includeLoops) const {
    return state_ ? static_cast<float>(state_->Elapsed(includeLoops)) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    if (!state_) return 0.0f;
    if (!includeLoops) return state_->duration;
    const int count = state_->LoopCount();
    // A negative count means endless. Otherwise a duration of 2 with 3 loops gives 6.
    if (count < 0) return std::numeric_limits<float>::infinity();
    return state_->duration * static_cast<float>(count);
}

const std::string& Tween::id() const {
    // Static, so the returned reference stays valid when there is no state.
    static const std::string none;
    return state_ ? state_->id : none;
}

}  // namespace engine
