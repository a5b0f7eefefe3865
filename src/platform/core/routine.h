#pragma once
// Routines: C++20 coroutines that wait across frames. A component starts one with
// `startRoutine(member(args...))`; it runs at once up to its first wait, then resumes in the frame
// phase its wait names. Routines take their arguments by value: a coroutine lambda with captures
// is not used here, since its captures die before it resumes.
//
//   engine::Routine Foo::blink(float seconds) {
//       co_await engine::wait::seconds(seconds);   // game time; 0 means the next frame
//       co_await engine::wait::realtime(1.0f);     // unscaled time
//       co_await other();                          // nested routine, runs to its end first
//   }
//
// An exception that leaves a nested routine is thrown again into the routine awaiting it, out of
// its `co_await`, so a `try`/`catch` around `co_await other()` catches it; uncaught, it climbs
// the chain. One that leaves the routine the component started is logged and ends that chain;
// the component and its other routines run on.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct RoutineTask;
}

enum class WaitKind { NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr failure; // what left a nested routine, for the one awaiting it
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it nested: the awaiting routine resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    friend class World;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// What `startRoutine` hands back; `stopRoutine(handle)` ends it. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit operator bool() const { return id_ != 0; }
    unsigned long long id() const { return id_; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class World;
    explicit RoutineHandle(unsigned long long id) : id_(id) {}
    unsigned long long id_ = 0;
};

namespace detail {
/// The awaitable behind every `wait::` form: records the wait on the running task and suspends.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

namespace wait {
/// Seconds of game time (frozen while the time scale is 0); 0 resumes on the next frame.
inline detail::WaitAwaiter seconds(double s) { return {WaitKind::Seconds, s, {}}; }
/// Seconds of real time, running while the game is paused.
inline detail::WaitAwaiter realtime(double s) { return {WaitKind::Realtime, s, {}}; }
inline detail::WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
/// After this frame's drawing.
inline detail::WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
/// After the next physics step and its contact callbacks.
inline detail::WaitAwaiter fixedUpdate() { return {WaitKind::FixedUpdate, 0.0, {}}; }
/// Checked once a frame, from the next frame on, after `update`.
inline detail::WaitAwaiter until(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, std::move(predicate)};
}
} // namespace wait

} // namespace engine
