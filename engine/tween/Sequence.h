#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A tween that plays other tweens on a timeline (Tweens::CreateSequence). Its contents are
// driven by the sequence only; each reads its start value when the timeline reaches it. Build
// the timeline before the sequence starts playing; the default ease is Linear.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the start time of the item added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class Tweens;
    static Sequence Create();
    explicit Sequence(std::shared_ptr<TweenState> state) : Tween(std::move(state)) {}
};

}  // namespace engine
