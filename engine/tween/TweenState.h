#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// The shared state behind Tween handles: timing, loops, callbacks and the life cycle. Each kind
// (value tween, shake, sequence) says how a position inside a loop becomes values.
class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    using Callback = std::shared_ptr<const std::function<void()>>;

    TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;
    virtual ~TweenState() = default;

    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool paused = false;
    bool nested = false;  // driven by a sequence, not by the manager
    std::string id;
    Callback onUpdate;
    Callback onComplete;
    std::weak_ptr<const void> target;
    bool hasTarget = false;

    // Places the tween `time` seconds after it began (delay included), applying its values.
    // ownCallbacks: OnUpdate/OnComplete; innerCallbacks: those of a sequence's contents.
    void Goto(double time, bool ownCallbacks = true, bool innerCallbacks = true);
    void Advance(double seconds) { Goto(time_ + seconds); }
    void Complete(bool innerCallbacks);
    // Silent: no callback fires.
    void Kill();

    bool killed() const { return killed_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool TargetLost() const { return hasTarget && target.expired(); }
    int LoopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
    // Delay plus every loop; infinite when endless.
    double FullDuration() const;
    double Elapsed(bool includeLoops) const;

protected:
    // Reads the start value; called once, when the delay is over.
    virtual void Startup() = 0;
    // Shows loop `loop` at `position` seconds into it; the tween was in `previousLoop` before.
    virtual void Render(int previousLoop, int loop, double position, bool innerCallbacks) = 0;
    virtual void OnKill() {}
    // Progress through a loop after yoyo and easing: 0 at the start value, 1 at the end value.
    float Progress(int loop, double position) const;

private:
    double time_ = 0.0;
    int loop_ = 0;
    double position_ = 0.0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
};

}  // namespace engine
