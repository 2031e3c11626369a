/*
 * Implements the suspension side of routines. A wait writes what it is waiting for into the
 * RoutineState shared by a top-level routine and its children, and the frame stays suspended until
 * resumed from there. Awaiting another routine passes control straight to the child, and its end
 * passes control back.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/WorldState.h"

namespace engine {
namespace {

RoutineState* StateOf(Routine::Handle h) {
    RoutineState* state = h.promise().state;
    if (state == nullptr) Log::Error("a routine waited without being started by StartCoroutine");
    return state;
}

void Park(Routine::Handle h, WaitKind kind, double until) {
    RoutineState* state = StateOf(h);
    if (state == nullptr) return;
    // The innermost waiting frame is the one to resume, which may be a child of the routine that
    // was started.
    state->leaf = h;
    state->wait = kind;
    state->until = until;
    state->frame = Time::frameCount();
    state->registeredAtEndOfFrame = World().inEndOfFramePass;
}

}  // namespace

// Without a parent, the no-op handle returns control to whoever resumed the routine.
coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation) return next;
    return coro::noop_coroutine();
}

// Rethrows to learn the type. The exception ends here, so a waiting parent resumes as after a
// normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("a routine stopped on an exception: ", e.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // Must be set before the child runs, since its own waits look up the state through its
    // promise.
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    if (RoutineState* state = parent.promise().state) state->leaf = handle_;
    return handle_;  // the child's first step runs at once
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::GameTime, Time::timeAsDouble() + seconds_);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::RealTime, Time::realtimeAsDouble() + seconds_);
}

void Delay::await_suspend(Routine::Handle h) const {
    // Dividing by a double keeps fractions: 250 ms becomes 0.25 s.
    Park(h, WaitKind::RealTime, Time::realtimeAsDouble() + milliseconds_ / 1000.0);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::NextFrame, 0.0);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::EndOfFrame, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Park(h, WaitKind::Until, 0.0);
    // The predicate moves to the state so it can be tested again while the routine is suspended.
    if (RoutineState* state = StateOf(h)) state->predicate = std::move(predicate_);
}

}  // namespace engine
