/*
 * Links nested routines into a chain that belongs to one task. Awaiting a routine hands control to
 * the child, and its end hands control back to the parent, where a failure of the child is
 * rethrown. Awaiting a wait instead records on the task which routine paused and what it waits
 * for.
 */
#include "platform/core/routine.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

#include <utility>

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation) return next;
    // An outermost routine has nobody to continue, so control returns to whoever resumed the
    // chain.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (continuation) {
        failure = std::current_exception(); // rethrown from the awaiting routine's co_await
        return;
    }
    std::string where;
    if (task && task->owner) where = " of " + task->owner->name();
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error("Exception in a routine" + where + ": " + e.what());
    } catch (...) {
        Log::error("Exception in a routine" + where);
    }
}

void Routine::await_resume() const {
    if (!handle_) return;
    // The exchange clears the stored exception, so it is rethrown only once.
    if (std::exception_ptr failure = std::exchange(handle_.promise().failure, nullptr)) std::rethrow_exception(failure);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child takes over the parent's task, so waits inside it register there at any depth.
// Returning its handle starts it at once without nesting a resume call on the stack.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    if (auto* task = parent.promise().task) task->leaf = handle_;
    return handle_;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) return; // a routine that was never started does not wait on anything
    // Set at every wait, since a finished child does not reset it: a parent that waits after its
    // child must replace the child's handle.
    task->leaf = h;
    task->wait = kind;
    task->registeredFrame = Time::frameCount();
    task->registeredInEndOfFrame = World::get().inEndOfFrame();
    task->predicate = std::move(predicate);
    // Seconds count on Time::time() and Realtime on the real clock; 2 seconds begun at time 3 end
    // at 5. Other kinds use no deadline.
    switch (kind) {
    case WaitKind::Seconds:
        task->since = Time::time();
        task->until = task->since + seconds;
        break;
    case WaitKind::Realtime:
        task->since = Time::realtimeSinceStartup();
        task->until = task->since + seconds;
        break;
    default: task->since = task->until = 0; break;
    }
}
} // namespace detail

} // namespace engine
