/*
 * Builds the tween states behind the Tweens factories and drives them once per frame. A factory
 * wraps a getter and a setter in a ValueState or ShakeState, and Launch sets its duration and
 * gives one reference to Manager and one to the returned handle. Manager::Update then advances
 * each state in its list that is neither killed, nested nor paused, and TweenState::Goto calls
 * back into Startup and Render. The Kill functions work on a copy of that list, so callbacks may
 * add or kill tweens meanwhile. Entries leave the list only in Compact, which waits until no frame
 * walk is under way.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace {

// Weighted so that both ends are exact: t = 0 gives a, t = 1 gives b.
float Mix(float a, float b, float t) {
    // A t outside 0..1 extrapolates past the ends, so an ease that overshoots carries through to
    // the value.
    return a * (1.0f - t) + b * t;
}
int Mix(int a, int b, float t) {
    const double v = a * (1.0 - t) + b * static_cast<double>(t);
    return static_cast<int>(std::lround(v));
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Used only for relative tweens, to turn the given offset into an end value.
template <class T>
T Plus(T a, T b) {
    return a + b;
}
// Adds alpha along with the other channels and does not clamp the sums.
template <>
Color Plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A value read through a getter at start and written through a setter each step.
template <class T>
class ValueState final : public TweenState {
public:
    ValueState(std::function<T()> getter, std::function<void(T)> setter, T to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

protected:
    void Startup() override {
        // Without a getter the tween starts from a value-initialized T, such as 0.
        from_ = getter_ ? getter_() : T{};
        // Fixed once for the whole tween: starting at 3 with a relative 2 ends at 5, and later
        // loops run from 3 to 5 again rather than climbing further.
        end_ = relative ? Plus(from_, to_) : to_;
    }
    // Computes the value afresh from both ends instead of adding to the last one, so rounding does
    // not build up and a sequence can place the tween at an earlier time. The previous loop and
    // the callback flag don't matter for a plain value.
    void Render(int, int loop, double position, bool) override {
        if (setter_) setter_(Mix(from_, end_, Progress(loop, position)));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T to_;
    T from_{};
    T end_{};
};

// Swings around the start value along random keyframes that fade to nothing.
class ShakeState final : public TweenState {
public:
    // Draws all keyframes up front, so every loop of one tween repeats the same shake. The
    // duration parameter hides the member and only sets the number of swings; Launch stores the
    // real duration later.
    ShakeState(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
               Vector3 strength, int vibrato, float randomness)
        : getter_(std::move(getter)), setter_(std::move(setter)) {
        ease = Ease::Linear;
        // Swings per second times seconds, cut to a whole number: 10 over 0.35 seconds gives 3. At
        // least 2 are needed because the last swing only returns to zero; the upper bound limits
        // the size of the tables.
        const int swings =
            std::clamp(static_cast<int>(static_cast<float>(vibrato) * duration), 2, 1000);
        randomness = std::clamp(randomness, 0.0f, 180.0f);
        // There is one more keyframe than swings. The first and last stay zero, so the shake
        // starts and ends at the origin.
        points_.assign(swings + 1, Vector3::zero());
        times_.assign(swings + 1, 0.0);
        constexpr float kDegrees = 3.14159265f / 180.0f;
        // The planar angle steers x and y together, while depth steers z on its own.
        float planar = Random::Range(0.0f, 360.0f);
        float depth = Random::Range(0.0f, 360.0f);
        // Fills keyframes 1 to swings - 1 and leaves the last at zero.
        for (int i = 0; i + 1 < swings; ++i) {
            if (i > 0) {  // roughly back the other way
                // With randomness 0 each swing goes exactly opposite to the one before; with 180
                // it may go in any direction.
                planar += 180.0f + Random::Range(-randomness, randomness);
                depth += 180.0f + Random::Range(-randomness, randomness);
            }
            // With 5 swings, keyframes 1 to 4 get 1, 0.8, 0.6 and 0.4 of the strength.
            const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
            points_[i + 1] = Vector3(strength.x * std::cos(planar * kDegrees),
                                     strength.y * std::sin(planar * kDegrees),
                                     strength.z * std::cos(depth * kDegrees)) *
                             fade;
        }
        // Later swings take longer, so the shake settles instead of stopping dead.
        const double total = swings * (swings + 1) / 2.0;
        // Swing i takes i + 1 shares of the total. With 2 swings the total is 3, so the keyframes
        // fall at 0, 1/3 and 1.
        for (int i = 0; i < swings; ++i) times_[i + 1] = times_[i] + (i + 1) / total;
        // The summed shares may miss 1 by a rounding error. Offset needs the last time to be
        // exactly 1, so that its search finds a later keyframe for every p below 1.
        times_[swings] = 1.0;
    }

protected:
    // The relative setting has no effect here, since the offsets are added to the start value
    // anyway.
    void Startup() override { origin_ = getter_ ? getter_() : Vector3::zero(); }
    void Render(int, int loop, double position, bool) override {
        // The clamp keeps an overshooting ease inside the keyframe table; Offset relies on p lying
        // in 0..1.
        if (setter_) setter_(origin_ + Offset(std::clamp(Progress(loop, position), 0.0f, 1.0f)));
    }

private:
    Vector3 Offset(float p) const {
        // At p = 1 the search below would return the end of times_, which is not a valid index.
        // The last offset is zero, so the tween ends exactly on the origin.
        if (p >= 1.0f) return points_.back();
        // Finds the first keyframe strictly later than p. Since times_ starts at 0, j is at least
        // 1 and j - 1 is valid. With times 0, 1/3 and 1, p = 0.5 gives j = 2 and local = (1/2 -
        // 1/3) / (2/3) = 0.25.
        const auto next = std::upper_bound(times_.begin(), times_.end(), static_cast<double>(p));
        const size_t j = static_cast<size_t>(next - times_.begin());
        const double span = times_[j] - times_[j - 1];
        const float local = span > 0.0 ? static_cast<float>((p - times_[j - 1]) / span) : 1.0f;
        return Mix(points_[j - 1], points_[j], local);
    }

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::vector<Vector3> points_;  // offsets; the first and the last are zero
    std::vector<double> times_;    // 0..1, where each keyframe is reached
    Vector3 origin_;
};

// Owns the running tweens and advances them once per frame.
class Manager {
public:
    static Manager& Instance() {
        static Manager manager;
        return manager;
    }

    // Shares ownership, so a tween keeps running after its last handle is dropped. A state that
    // later joins a sequence is passed over by Update and removed by Compact.
    void Add(std::shared_ptr<TweenState> state) {
        Hook();
        tweens_.push_back(std::move(state));
    }

    void Update() {
        // Marks the list as in use, so that a kill from inside a callback does not erase entries
        // and shift the indices of this walk.
        ++depth_;
        // Tweens made by callbacks during this walk are appended and wait for the next frame.
        const size_t count = tweens_.size();
        for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
            // A copy, not a reference: a callback that adds a tween can make the vector
            // reallocate, and the copy also keeps the state alive through Advance.
            const std::shared_ptr<TweenState> state = tweens_[i];
            if (state->killed() || state->nested) continue;
            // Tested before paused, so a paused tween whose target has gone is removed too.
            if (state->TargetLost()) {
                state->Kill();
                continue;
            }
            if (state->paused) continue;
            state->Advance(state->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
        }
        // Must come before Compact, which does nothing while the depth is above zero.
        --depth_;
        Compact();
    }

    // The running tweens, copied: callbacks may add or kill tweens while the caller walks them.
    std::vector<std::shared_ptr<TweenState>> Running() const {
        std::vector<std::shared_ptr<TweenState>> out;
        for (const auto& state : tweens_) {
            if (!state->killed() && !state->nested) out.push_back(state);
        }
        return out;
    }

    // Paused and delayed tweens count as running. Killed ones can still be in the list during a
    // frame walk, so the list size alone would be too high.
    int CountRunning() const {
        return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) {
            return !s->killed() && !s->nested;
        }));
    }

    // Drops the manager's references to killed tweens and to those a sequence now drives. Called
    // during a walk it does nothing, and Update repeats it at the end.
    void Compact() {
        if (depth_ > 0) return;  // the frame walk is still using the list
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                     [](const auto& s) { return s->killed() || s->nested; }),
                      tweens_.end());
    }

private:
    // Registers with the frame loop when the first tween is added, and only once; a second
    // registration would advance the tweens twice per frame.
    void Hook() {
        if (hooked_) return;
        hooked_ = true;
        Runtime::AddSystem(Runtime::Stage::Tweens, [] { Instance().Update(); });
        Runtime::worldReset().Subscribe(this, [] {
            Manager& m = Instance();
            // Kill fires no callbacks, so a reset stops the tweens without running their
            // completion code.
            for (const auto& state : m.tweens_) state->Kill();
            m.Compact();
        });
    }

    std::vector<std::shared_ptr<TweenState>> tweens_;
    int depth_ = 0;
    bool hooked_ = false;
};

// Compares ownership rather than the pointed-to object, so it still matches once the object is
// destroyed and the weak pointers have expired.
bool SameTarget(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Walks a snapshot, so tweens started by completion callbacks are neither visited nor counted.
// Tweens inside a sequence are left out by Running and can only be reached through their sequence.
template <class Pred>
int KillWhere(Pred pred, bool complete) {
    int count = 0;
    for (const auto& state : Manager::Instance().Running()) {
        if (state->killed() || !pred(*state)) continue;  // an earlier completion may have killed it
        ++count;
        // Fires the tween's own callbacks but not those of a sequence's contents. A tween still in
        // its delay reads its start value first and then jumps to the end.
        if (complete) state->Complete(false);
        // Does nothing if completing the tween has already killed it.
        state->Kill();
    }
    Manager::Instance().Compact();
    return count;
}

template <class T>
std::shared_ptr<TweenState> Value(std::function<T()> getter, std::function<void(T)> setter, T to) {
    return std::make_shared<ValueState<T>>(std::move(getter), std::move(setter), to);
}

// Takes the property as a pair of member pointers, so position, scale and rotation share one
// implementation. The lambdas hold a raw Transform pointer, so callers must pass the tween through
// OnTransform.
std::shared_ptr<TweenState> Shake(Transform& transform, float duration, Vector3 strength,
                                  int vibrato, float randomness, Vector3 (Transform::*get)() const,
                                  void (Transform::*set)(Vector3)) {
    Transform* t = &transform;
    return std::make_shared<ShakeState>([t, get] { return (t->*get)(); },
                                        [t, set](Vector3 v) { (t->*set)(v); }, duration, strength,
                                        vibrato, randomness);
}

// Ties the tween to the lifetime of the GameObject. The getter and setter capture a bare pointer,
// and the target check in Goto is what stops them being called once the object has gone.
Tween OnTransform(Tween tween, Transform& transform) {
    tween.SetTarget(transform.gameObject().lifetime());
    return tween;
}

}  // namespace

// A negative or NaN duration fails the comparison and becomes 0, which Progress treats as already
// at the end. Nothing is played here, so settings chained onto the returned handle are in place
// before the first step.
Tween Tweens::Launch(std::shared_ptr<TweenState> state, float duration) {
    state->duration = duration > 0.0f ? duration : 0.0f;
    Manager::Instance().Add(state);
    return Tween(std::move(state));
}

// Both ends are fixed in world space, so a parent that moves meanwhile does not shift the path;
// with MoveLocal it does.
Tween Tweens::Move(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(Launch(Value<Vector3>([t] { return t->position(); },
                                             [t](Vector3 v) { t->SetPosition(v); }, to),
                              duration),
                       transform);
}

Tween Tweens::MoveLocal(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(Launch(Value<Vector3>([t] { return t->localPosition(); },
                                             [t](Vector3 v) { t->SetLocalPosition(v); }, to),
                              duration),
                       transform);
}

Tween Tweens::Scale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(Launch(Value<Vector3>([t] { return t->localScale(); },
                                             [t](Vector3 v) { t->SetLocalScale(v); }, to),
                              duration),
                       transform);
}

// Sets z as well, unlike the float form of ShakeScale, which leaves z alone.
Tween Tweens::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vector3(to, to, to), duration);
}

// Takes no shortest way round: from 350 to 10 it turns back through 340 degrees, not forward by
// 20.
Tween Tweens::Rotate(Transform& transform, Vector3 eulerTo, float duration) {
    Transform* t = &transform;
    return OnTransform(
        Launch(Value<Vector3>([t] { return t->localEulerAngles(); },
                              [t](Vector3 v) { t->SetLocalEulerAngles(v); }, eulerTo),
               duration),
        transform);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                            float randomness) {
    return ShakePosition(transform, duration, Vector3(strength, strength, 0.0f), vibrato,
                         randomness);
}

// The duration goes in twice: Shake uses it to choose the number of swings, Launch to time the
// tween.
Tween Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                            float randomness) {
    return OnTransform(Launch(Shake(transform, duration, strength, vibrato, randomness,
                                    &Transform::localPosition, &Transform::SetLocalPosition),
                              duration),
                       transform);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, float strength, int vibrato,
                         float randomness) {
    return ShakeScale(transform, duration, Vector3(strength, strength, 0.0f), vibrato, randomness);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato,
                         float randomness) {
    return OnTransform(Launch(Shake(transform, duration, strength, vibrato, randomness,
                                    &Transform::localScale, &Transform::SetLocalScale),
                              duration),
                       transform);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                            float randomness) {
    return ShakeRotation(transform, duration, Vector3(0.0f, 0.0f, strength), vibrato, randomness);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato,
                            float randomness) {
    return OnTransform(Launch(Shake(transform, duration, strength, vibrato, randomness,
                                    &Transform::localEulerAngles, &Transform::SetLocalEulerAngles),
                              duration),
                       transform);
}

// No target is attached here or in the overloads below, so the setter keeps being called until the
// tween ends or is killed.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
    return Launch(Value<float>(std::move(getter), std::move(setter), to), duration);
}

Tween Tweens::To(std::function<int()> getter, std::function<void(int)> setter, int to,
                 float duration) {
    return Launch(Value<int>(std::move(getter), std::move(setter), to), duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                 float duration) {
    return Launch(Value<Vector2>(std::move(getter), std::move(setter), to), duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                 float duration) {
    return Launch(Value<Vector3>(std::move(getter), std::move(setter), to), duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                 float duration) {
    return Launch(Value<Color>(std::move(getter), std::move(setter), to), duration);
}

// Joins the list without Launch, which would write a fixed duration into the state.
Sequence Tweens::CreateSequence() {
    Sequence sequence = Sequence::Create();
    Manager::Instance().Add(sequence.state_);
    return sequence;
}

// Returns only the tweens found by the first pass: if 3 are running and completing one starts
// another, all 4 stop but the result is 3.
int Tweens::KillAll(bool complete) {
    const int count = KillWhere([](const TweenState&) { return true; }, complete);
    // Completing tweens may start others from their callbacks: those stop as well.
    if (complete) KillWhere([](const TweenState&) { return true; }, false);
    return count;
}

int Tweens::Kill(const std::string& id, bool complete) {
    return KillWhere([&id](const TweenState& s) { return s.id == id; }, complete);
}

int Tweens::Kill(const std::weak_ptr<const void>& target, bool complete) {
    // Neither side ordering before the other means the weak pointer was never tied to an object.
    // Testing expired() instead would also turn away the target of a destroyed object, whose
    // tweens can still be matched here.
    if (!target.owner_before(std::weak_ptr<const void>{}) &&
        !std::weak_ptr<const void>{}.owner_before(target)) {
        return 0;  // no object, no tweens
    }
    return KillWhere(
        [&target](const TweenState& s) { return s.hasTarget && SameTarget(s.target, target); },
        complete);
}

int Tweens::ActiveCount() {
    return Manager::Instance().CountRunning();
}

}  // namespace engine
