#include "engine/core/Routine.h"

#include "engine/core/App.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

const Time& ClocksOf(const RoutinePromise& p)
{
    // Attached routines always have their scheduler's clocks; the fallback covers a wait reached before
    // attachment, which the scheduler never lets happen.
    return p.time ? *p.time : App::Current().time();
}

} // namespace

RoutinePromise::~RoutinePromise()
{
    if (inner) {
        RoutineCoroutine h = inner;
        inner = {};
        h.destroy();
    }
}

Routine RoutinePromise::get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoroutine self) noexcept
{
    // An inner routine hands control straight back to the routine awaiting it, which frees this frame in
    // InnerAwaiter::await_resume. A started routine returns to the scheduler, which frees it.
    if (RoutineCoroutine outer = self.promise().outer) return outer;
    return std::noop_coroutine();
}

std::suspend_always RoutinePromise::Wait(RoutineWait::Kind kind, double until, std::function<bool()> condition)
{
    wait.kind = kind;
    wait.until = until;
    wait.frame = ClocksOf(*this).frameCount();
    wait.condition = std::move(condition);
    return {};
}

std::suspend_always RoutinePromise::await_transform(NextFrame) { return Wait(RoutineWait::Kind::NextFrame); }

std::suspend_always RoutinePromise::await_transform(EndOfFrame) { return Wait(RoutineWait::Kind::EndOfFrame); }

std::suspend_always RoutinePromise::await_transform(Seconds s)
{
    return Wait(RoutineWait::Kind::GameTime, ClocksOf(*this).time() + static_cast<double>(s.seconds));
}

std::suspend_always RoutinePromise::await_transform(RealSeconds s)
{
    return Wait(RoutineWait::Kind::RealTime, ClocksOf(*this).realtimeSinceStartup() + static_cast<double>(s.seconds));
}

std::suspend_always RoutinePromise::await_transform(Until u)
{
    return Wait(RoutineWait::Kind::Until, 0.0, std::move(u.condition));
}

std::suspend_always RoutinePromise::await_transform(WaitWhile w)
{
    return Wait(RoutineWait::Kind::While, 0.0, std::move(w.condition));
}

InnerAwaiter RoutinePromise::await_transform(Routine&& routine) { return InnerAwaiter{routine.Release(), {}}; }

InnerAwaiter RoutinePromise::await_transform(Routine& routine) { return InnerAwaiter{routine.Release(), {}}; }

std::coroutine_handle<> InnerAwaiter::await_suspend(RoutineCoroutine awaiting) noexcept
{
    outer = awaiting;
    RoutinePromise& o = awaiting.promise();
    RoutinePromise& i = inner.promise();
    o.inner = inner;   // owned from here: freed with the awaiting routine if that one is stopped
    o.wait = RoutineWait{};
    o.wait.kind = RoutineWait::Kind::Inner;
    i.outer = awaiting;
    i.state = o.state;
    i.time = o.time;
    if (o.state && o.state->stopRequested) return std::noop_coroutine();   // stopped: never start it
    return inner;
}

void InnerAwaiter::await_resume()
{
    if (!outer) return;   // awaited an empty Routine: nothing to run
    RoutinePromise& o = outer.promise();
    std::exception_ptr failure = inner.promise().exception;
    o.inner = {};
    o.wait = RoutineWait{};
    inner.destroy();
    if (failure) std::rethrow_exception(failure);
}

} // namespace engine::detail
