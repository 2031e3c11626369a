/*
 * Connects a component to the shared WorldState, which holds the running routines and pending
 * timers of all components. Starting or scheduling appends an entry marked with this component as
 * owner, and stopping, cancelling and querying search those lists by id, owner or name. Enabling
 * sends OnEnable and OnDisable in strict alternation, and named operations are looked up in a map
 * each component carries.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

// The object pointer and the lifecycle flags keep their defaults, so the copy starts out
// unattached and not yet awoken. It gets its own alive_ token, since sharing one would tie its
// lifetime() to that of the original. The operations can be copied as they are because they
// receive the component as an argument.
Component::Component(const Component& other)
    : executionOrder(other.executionOrder),
      enabled_(other.enabled_),
      hooks_(other.hooks_),
      cloner_(other.cloner_),
      operations_(other.operations_),
      alive_(std::make_shared<char>(0)) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before Awake, or under an inactive object, only the flag changes and no hook runs.
    if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enableNotified_) {
        // Set before the hook runs, so that a SetEnabled(false) made inside OnEnable finds it and
        // still gets its OnDisable.
        enableNotified_ = true;
        OnEnable();
        World().QueueStart(this);
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

// Takes the coroutine frame over from the Routine, so a refusal must destroy it here. The test
// looks at the object's activity and not at enabled(), which lets a disabled component on an
// active object start routines.
RoutineHandle Component::StartCoroutine(Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("routine not started: '", gameObject_ != nullptr ? gameObject_->name() : "?",
                     "' is inactive");
        handle.destroy();
        return {};
    }
    WorldState& world = World();
    auto state = std::make_shared<RoutineState>();
    state->id = ++world.lastRoutineId;
    state->owner = this;
    state->ownerAlive = alive_;
    state->top = handle;
    state->leaf = handle;
    handle.promise().state = state.get();
    // Listed before the first step runs, so code in that step can already find the routine through
    // IsRunning or StopAllCoroutines.
    world.routines.push_back(state);
    const RoutineHandle result{state->id};
    world.Resume(*state);  // the first step runs now, inside the call
    return result;
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (!handle.valid()) return;
    for (auto& state : World().routines) {
        // The owner must match as well, so a handle from another component has no effect here;
        // IsRunning, by contrast, goes by the id alone.
        if (state->id == handle.id && state->owner == this && !state->done) {
            World().Finish(*state);
            return;
        }
    }
}

void Component::StopAllCoroutines() {
    World().StopRoutinesOf(this);
}

bool Component::IsRunning(RoutineHandle handle) const {
    if (!handle.valid()) return false;
    for (const auto& state : World().routines) {
        if (state->id == handle.id) return !state->done && !state->stopRequested;
    }
    return false;
}

void Component::Invoke(std::function<void()> fn, float delay, const std::string& name) {
    WorldState& world = World();
    auto timer = std::make_shared<Timer>();
    timer->id = ++world.lastTimerId;
    timer->owner = this;
    timer->ownerAlive = alive_;
    // The due time is absolute game time: a delay of 0.5 requested at 2.0 fires at 2.5.
    timer->fireAt = Time::timeAsDouble() + delay;
    timer->fn = std::move(fn);
    timer->name = name;
    world.timers.push_back(std::move(timer));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate,
                                const std::string& name) {
    if (rate <= 0.0f) {
        Log::Warning("InvokeRepeating '", name, "' needs a positive rate; calling it once");
        Invoke(std::move(fn), delay, name);
        return;
    }
    Invoke(std::move(fn), delay, name);
    // Relies on Invoke having just appended its timer, so back() is that one; nothing may add a
    // timer in between.
    World().timers.back()->rate = rate;
}

void Component::Invoke(const std::string& operation, float delay) {
    if (!HasOperation(operation)) {
        Log::Warning("Invoke: '", gameObject_ != nullptr ? gameObject_->name() : "?",
                     "' has no operation '", operation, "'");
        return;
    }
    // The operation's name doubles as the timer's name, so CancelInvoke and IsInvoking find it by
    // that name. CallOperation looks the operation up again when the timer fires, so a definition
    // replaced meanwhile takes effect.
    Invoke([this, operation] { CallOperation(operation); }, delay, operation);
}

void Component::CancelInvoke() {
    World().CancelTimersOf(this, nullptr);
}
void Component::CancelInvoke(const std::string& name) {
    World().CancelTimersOf(this, &name);
}

bool Component::IsInvoking() const {
    for (const auto& t : World().timers) {
        if (t->owner == this && !t->cancelled) return true;
    }
    return false;
}

bool Component::IsInvoking(const std::string& name) const {
    for (const auto& t : World().timers) {
        if (t->owner == this && !t->cancelled && t->name == name) return true;
    }
    return false;
}

bool Component::CallOperation(const std::string& name, const OperationArg& arg) {
    const auto it = operations_.find(name);
    if (it == operations_.end()) {
        Log::Warning("'", gameObject_ != nullptr ? gameObject_->name() : "?",
                     "' has no operation '", name, "'");
        return false;
    }
    const Operation op = it->second;  // the operation may redefine operations
    op(*this, arg);
    return true;
}

}  // namespace engine
