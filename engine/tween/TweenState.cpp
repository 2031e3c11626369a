#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Frame times summed in floats land a hair short of the end; this much counts as there.
constexpr double kEndSlack = 1e-5;

void Fire(const TweenState::Callback& callback) {
    if (!callback) return;
    const TweenState::Callback keep = callback;  // the callback may replace itself
    (*keep)();
}

}  // namespace

double TweenState::FullDuration() const {
    const int count = LoopCount();
    if (count < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * count;
}

double TweenState::Elapsed(bool includeLoops) const {
    if (!started_) return 0.0;
    if (!includeLoops) return position_;
    return std::max(0.0, time_ - delay);
}

float TweenState::Progress(int loop, double position) const {
    double t = duration > 0.0f ? position / duration : 1.0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
    return Evaluate(ease, static_cast<float>(t));
}

void TweenState::Goto(double time, bool ownCallbacks, bool innerCallbacks) {
    if (killed_) return;
    if (TargetLost()) {  // its setter would write into a destroyed object
        Kill();
        return;
    }
    const auto self = shared_from_this();  // callbacks may drop the last handle
    const double requested = time;
    time = std::clamp(requested, 0.0, FullDuration());
    time_ = time;

    if (time < delay) {
        // Only a sequence sends a tween back into its delay: show the start value again.
        if (started_ && (loop_ > 0 || position_ > 0.0 || completed_)) {
            const int previous = loop_;
            loop_ = 0;
            position_ = 0.0;
            completed_ = false;
            Render(previous, 0, 0.0, innerCallbacks);
        }
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
        if (killed_) return;
        time = std::clamp(requested, 0.0, FullDuration());  // a sequence may have grown
        time_ = time;
    }

    const double run = time - delay;
    const int count = LoopCount();
    bool atEnd = false;
    int loop = 0;
    double position = 0.0;
    if (count > 0 && run >= static_cast<double>(duration) * count - kEndSlack) {
        atEnd = true;
        loop = count - 1;
        position = duration;
    } else if (duration > 0.0f) {
        const double loops = std::floor(run / duration);
        loop =
            static_cast<int>(std::min(loops, static_cast<double>(std::numeric_limits<int>::max())));
        position = std::clamp(run - loops * duration, 0.0, static_cast<double>(duration));
    }
    const int previous = loop_;
    loop_ = loop;
    position_ = position;
    // Known before any callback, so a Complete() from inside one does not start over.
    const bool wasComplete = completed_;
    completed_ = atEnd;
    Render(previous, loop, position, innerCallbacks);
    if (killed_) return;

    if (ownCallbacks) Fire(onUpdate);
    if (killed_) return;
    if (atEnd && !wasComplete) {
        if (ownCallbacks) Fire(onComplete);
        if (!nested) Kill();
    }
}

void TweenState::Complete(bool innerCallbacks) {
    if (killed_ || completed_) return;
    const auto self = shared_from_this();
    if (LoopCount() < 0) loops = loop_ + 1;  // an endless tween ends the loop it is in
    Goto(FullDuration(), true, innerCallbacks);
}

void TweenState::Kill() {
    if (killed_) return;
    killed_ = true;
    OnKill();
    // Callbacks often capture handles of their own tween: dropping them breaks the cycle.
    onUpdate.reset();
    onComplete.reset();
}

}  // namespace engine
