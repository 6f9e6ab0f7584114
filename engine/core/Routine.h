#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// Multi-frame step sequences, written as C++20 coroutines that belong to a component:
//
//     Routine Toast::ShowFor(float seconds)
//     {
//         co_await RealSeconds(0.2f);       // real time: UI keeps its pace when the game clock is paused
//         co_await Seconds(seconds);        // game time
//         co_await Until([this] { return m_done; });
//         co_await Fade();                  // another Routine: runs to its end, then this one goes on
//     }
//     RoutineHandle h = StartRoutine(ShowFor(2.0f));
//
// Rules:
// - A routine runs synchronously from StartRoutine to its first co_await, then is resumed by the frame loop
//   (see App.h for where in the frame). A routine that waits a frame resumes on the next frame, never the same.
// - Seconds(s) waits until game time has advanced by s (a time scale of 0 stops it); RealSeconds(s) uses the
//   real clock (realtimeSinceStartup, which no time scale touches); both resume in the routine phase of the
//   first frame whose clock has reached the target. EndOfFrame() resumes after rendering, so a capture
//   reads the finished frame (awaited during that phase itself, it waits for the next frame's).
//   Until(pred) / WaitWhile(pred) check pred once a frame, in the routine phase, starting the frame after
//   the co_await. Every wait lasts at least until the next frame, Seconds(0) included.
// - Awaiting a Routine starts it at once, and the awaiting routine resumes the moment the inner one ends
//   (in the same frame). Stopping the outer one stops the inner one. An exception escaping the inner one
//   comes out of the co_await, where the outer routine may catch it.
// - A routine stops when its component's object is destroyed or deactivated (disabling the component
//   alone does not stop it); it is not resumed any more once that destruction has been requested. It can be stopped by handle, also from inside itself (it then ends at its
//   next co_await, and an inner routine awaited after the stop is never started), or all at once for a
//   component (Component::StopAllRoutines). Stopping frees the coroutine frame (its locals are destroyed).
// - An exception escaping a routine is logged as an error and ends that routine only.
// - g++ 12 frees a temporary lambda's by-copy captures of coroutine locals too early when it is written
//   inside the co_await expression (`co_await Until([id] { ... })` reads freed memory under ASan). Capture by
//   reference, or name the lambda in a local before the co_await: `auto ready = [id] { ... }; co_await Until(ready);`
// - A routine may destroy its own object or component, even with DestroyImmediate: its frame stays alive
//   until it next suspends and is then freed (it must not touch the destroyed component after that call).

// The waits. Constructors (not plain aggregates) so `Seconds(0.3f)` also compiles where parenthesised
// aggregate initialisation is missing (clang before 16).
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
};
struct Until {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

class Routine;
struct RoutineState;
class Time;

namespace detail {
/// What a suspended routine waits for. Filled by await_transform, read by the routine scheduler.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, While, Inner };
    Kind kind = Kind::None;
    double until = 0.0;                   ///< game or real time to resume at
    uint64_t frame = 0;                   ///< frame the wait began in: no wait ends in that frame
    std::function<bool()> condition;      ///< for Until / While
};

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

/// `co_await someRoutine`: starts the inner routine at once (symmetric transfer), owns it through the
/// awaiting promise, and resumes the awaiting routine the moment the inner one ends; an exception that
/// escaped the inner routine comes out of this co_await.
struct InnerAwaiter {
    RoutineCoroutine inner;
    RoutineCoroutine outer;
    bool await_ready() const noexcept { return !inner; }
    std::coroutine_handle<> await_suspend(RoutineCoroutine awaiting) noexcept;
    void await_resume();
};

struct RoutinePromise {
    RoutineWait wait;
    RoutineCoroutine inner;             ///< owned: the routine this one awaits
    RoutineCoroutine outer;             ///< not owned: the routine awaiting this one
    RoutineState* state = nullptr;      ///< the started routine's state (owned by the scheduler)
    const Time* time = nullptr;         ///< the clocks the waits read (the scheduler's App)
    std::exception_ptr exception;       ///< what escaped the body, for the awaiting routine or the log
    bool finished = false;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineCoroutine self) noexcept;
        void await_resume() const noexcept {}
    };

    RoutinePromise() = default;
    RoutinePromise(const RoutinePromise&) = delete;
    RoutinePromise& operator=(const RoutinePromise&) = delete;
    ~RoutinePromise();   ///< destroys the inner routine with this one

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { finished = true; return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(RealSeconds s);
    std::suspend_always await_transform(Until u);
    std::suspend_always await_transform(WaitWhile w);
    InnerAwaiter await_transform(Routine&& inner);
    InnerAwaiter await_transform(Routine& inner);   ///< awaiting a named Routine variable takes it over

private:
    std::suspend_always Wait(RoutineWait::Kind kind, double until = 0.0, std::function<bool()> condition = {});
};
} // namespace detail

/// An owned, not yet started (or running) coroutine. Move-only; destroying an unstarted Routine frees it.
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) { Reset(); m_handle = o.m_handle; o.m_handle = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    /// Gives up ownership (to the scheduler or an awaiting routine).
    Handle Release() { Handle h = m_handle; m_handle = {}; return h; }

private:
    void Reset() { if (m_handle) { m_handle.destroy(); m_handle = {}; } }
    Handle m_handle;
};

/// Shared between a running routine's handle(s) and the scheduler. Read-only for game code.
struct RoutineState {
    bool running = true;
    bool stopRequested = false;
};

/// A caller's handle on a started routine. Cheap to copy; outlives the routine safely.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : m_state(std::move(s)) {}
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const { return m_state && m_state->running && !m_state->stopRequested; }
    /// Stops the routine: it is not resumed again (from inside itself: it ends at its next co_await).
    void Stop() const { if (m_state) m_state->stopRequested = true; }
    explicit operator bool() const { return static_cast<bool>(m_state); }
    bool operator==(const RoutineHandle& o) const { return m_state == o.m_state; }

private:
    std::shared_ptr<RoutineState> m_state;
};

} // namespace engine
