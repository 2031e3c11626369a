/*
 * Plays tweens and callbacks placed at times on a shared timeline. The Sequence methods forward to
 * a SequenceState, which keeps its items ordered by start time and lengthens its duration to fit
 * them. During playback Render turns loop and position into a playhead target, and MoveTo drives
 * the items between the old and new playhead. Contents have to be added before the sequence starts
 * or is itself nested; later additions are refused.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace {

// Same slack as the tween's own end test: a child within it of its end is done.
constexpr double kEndSlack = 1e-5;

class SequenceState final : public TweenState {
public:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenState> tween;  // a tween, or else a callback
        Callback callback;
    };

    SequenceState() { ease = Ease::Linear; }

    // A killed sequence refuses silently; one that is playing or nested logs a warning as well.
    bool CanAdd(const char* operation) const {
        if (killed()) return false;
        if (started() || nested) {
            // Its timeline is fixed once it plays, or once an outer sequence placed it.
            Log::Warning("Sequence: ", operation, " ignored, the sequence is playing or nested");
            return false;
        }
        return true;
    }

    void Add(double at, const std::shared_ptr<TweenState>& tween, const char* operation) {
        if (!CanAdd(operation)) return;
        if (!tween || tween->killed() || tween->nested || tween.get() == this) {
            Log::Warning("Sequence: ", operation,
                         " ignored, the tween is killed, nested or this sequence");
            return;
        }
        // An endless child has no finite end, so nothing could be appended after it.
        if (tween->loops < 0) {
            Log::Warning("Sequence: an endless tween plays one loop inside a sequence");
            tween->loops = 1;
        }
        // From here the tween's own handle refuses Play and Pause, so a tween paused earlier has
        // to be released now or it would stay paused.
        tween->nested = true;
        tween->paused = false;
        Place(Item{std::max(0.0, at), tween, nullptr});
    }

    void AddCallback(double at, std::function<void()> callback) {
        if (!CanAdd("a callback")) return;
        if (!callback) return;
        Place(Item{std::max(0.0, at), nullptr,
                   std::make_shared<const std::function<void()>>(std::move(callback))});
    }

    void AddInterval(double seconds) {
        if (!CanAdd("AppendInterval")) return;
        // Join refers to this start too: with a duration of 2, an interval of 1 makes the next
        // Join start at 2 and the next Append at 3.
        lastStart_ = duration;
        duration += static_cast<float>(std::max(0.0, seconds));
    }

    double lastStart() const { return lastStart_; }

protected:
    void Startup() override {
        // Contents may have changed their settings since they were added.
        for (const Item& item : items_) Stretch(item);
        // Below zero so that a callback at time 0 passes the from < item.at test on the first
        // step.
        cursor_ = -1.0;
    }

    // A step may cross several loops, and each one is played to its end so no child or callback is
    // missed. From loop 0 to 2 with Restart: finish 0, rewind, finish 1, rewind, then move to the
    // position. Other loop types skip the rewind, so the playhead simply travels on from where the
    // last loop ended.
    void Render(int previousLoop, int loop, double position, bool callbacks) override {
        if (loop > previousLoop) {
            MoveTo(LoopEnd(previousLoop), callbacks);
            for (int l = previousLoop + 1; l <= loop && !killed(); ++l) {
                if (loopType == LoopType::Restart) Rewind();
                if (l < loop) MoveTo(LoopEnd(l), callbacks);
            }
        }
        if (!killed()) MoveTo(duration * static_cast<double>(Progress(loop, position)), callbacks);
    }

    // Kills the children's states directly, since Tween::Kill refuses nested tweens.
    void OnKill() override {
        for (const Item& item : items_) {
            if (item.tween) item.tween->Kill();
        }
    }

private:
    void Place(Item item) {
        lastStart_ = item.at;
        Stretch(item);
        // Kept ordered by start time (stable), the order the timeline meets them.
        const auto at = std::upper_bound(items_.begin(), items_.end(), item.at,
                                         [](double t, const Item& i) { return t < i.at; });
        // Equal start times keep the order they were added: placing 1 among 0, 1, 1, 2 inserts it
        // before the 2.
        items_.insert(at, std::move(item));
    }

    // The duration only grows. A callback has no length but can still extend it: one at 5 on a
    // sequence of 3 makes it 5.
    void Stretch(const Item& item) {
        const double end = item.at + (item.tween ? item.tween->FullDuration() : 0.0);
        duration = std::max(duration, static_cast<float>(end));
    }

    double LoopEnd(int loop) const {
        return duration * static_cast<double>(Progress(loop, duration));
    }

    // Children go back to their start values, last first, without callbacks.
    void Rewind() {
        // Going backwards matters when two children change the same value: the earliest one
        // restores last, so its start value remains. Children that have not started have nothing
        // to undo.
        for (size_t i = items_.size(); i-- > 0;) {
            const auto tween = items_[i].tween;
            if (tween && tween->started()) tween->Goto(0.0, false, false);
        }
        cursor_ = -1.0;
    }

    // Moves the playhead, touching only what lies between the old and the new position.
    void MoveTo(double to, bool callbacks) {
        const double from = cursor_;
        cursor_ = to;
        if (to >= from) {
            for (size_t i = 0; i < items_.size() && !killed(); ++i) {
                // The copy holds its own reference to the tween or callback while that runs.
                const Item item = items_[i];
                if (item.callback) {
                    // The old position is excluded and the new one included, in both directions. A
                    // callback at 2 fires on a step from 1 to 2, but not again on the step from 2
                    // to 3 or back from 2 to 1.
                    if (callbacks && from < item.at && item.at <= to) (*item.callback)();
                    continue;
                }
                const double end = item.at + item.tween->FullDuration();
                // Skips children not yet reached or already finished. One that ends within the
                // step is still driven: starting at 1 with length 2, a step from 0 to 5 drives it
                // with time 4.
                if (to < item.at || from >= end - kEndSlack) continue;
                if (!Drive(*item.tween, to - item.at, callbacks)) return;
            }
        } else {
            for (size_t i = items_.size(); i-- > 0 && !killed();) {
                const Item item = items_[i];
                if (item.callback) {
                    if (callbacks && to <= item.at && item.at < from) (*item.callback)();
                    continue;
                }
                const double end = item.at + item.tween->FullDuration();
                if (from <= item.at || to >= end) continue;
                // A playhead before the child's start is clamped to 0, which puts the child back
                // at its beginning.
                if (!Drive(*item.tween, std::max(0.0, to - item.at), callbacks)) return;
            }
        }
    }

    // Returns false once the sequence is dead, telling MoveTo to stop. The check after Goto is
    // needed because a child's callback may kill the sequence.
    bool Drive(TweenState& tween, double time, bool callbacks) {
        // A child whose object is gone ends the whole sequence, as its later steps may need it.
        if (tween.TargetLost()) {
            Kill();
            return false;
        }
        tween.Goto(time, callbacks, callbacks);
        return !killed();
    }

    std::vector<Item> items_;
    double lastStart_ = 0.0;
    double cursor_ = -1.0;  // timeline position; below zero before the first step
};

// The cast is unchecked: it relies on the state coming from Create, and callers must rule out null
// first.
SequenceState& StateOf(const std::shared_ptr<TweenState>& state) {
    return static_cast<SequenceState&>(*state);
}

}  // namespace

Sequence Sequence::Create() {
    return Sequence(std::make_shared<SequenceState>());
}

Sequence& Sequence::Append(const Tween& tween) {
    // The current duration is the end of the whole timeline, so an item inserted late pushes later
    // appends behind it.
    if (state_) StateOf(state_).Add(state_->duration, tween.state_, "Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (state_) StateOf(state_).Add(StateOf(state_).lastStart(), tween.state_, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (state_) StateOf(state_).Add(atTime, tween.state_, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (state_) StateOf(state_).AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (state_) StateOf(state_).AddCallback(state_->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (state_) StateOf(state_).AddCallback(atTime, std::move(callback));
    return *this;
}

}  // namespace engine
