#pragma once
#include <cassert>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace sdk {

template <class T> class AnalyticsTaskSource;

/// The pending result of an asynchronous SDK call, as the phone SDK hands it out: it completes once, with a
/// value or with an exception, on whatever thread does the work.
///
/// ContinueWith attaches a step that runs on the thread that completes the task (or at once, on the caller's
/// thread, when the task has completed already); its own result, or the exception it throws, completes the
/// task it returns. A faulted task's Result() rethrows, so a continuation that reads it passes the fault on.
/// Nothing here runs on the game's main thread by itself: the caller brings results back (poll IsCompleted
/// from a routine, or post to the main-thread dispatcher).
///
/// Copies share one state. Thread-safe; the one mutex is held only to read or publish the state, never while
/// a continuation runs.
template <class T>
class AnalyticsTask {
    static_assert(!std::is_void_v<T>, "AnalyticsTask<void> is not supported: give the step a result");

public:
    AnalyticsTask() = default;

    /// False for a default-constructed task (it never completes).
    bool Valid() const { return static_cast<bool>(m_state); }
    /// Completed with a value or with an exception. Any thread.
    bool IsCompleted() const
    {
        if (!m_state) return false;
        std::lock_guard lock(m_state->mutex);
        return m_state->completed;
    }
    bool IsFaulted() const
    {
        if (!m_state) return false;
        std::lock_guard lock(m_state->mutex);
        return m_state->completed && m_state->error;
    }
    /// The value; rethrows the exception of a faulted task. Only once IsCompleted().
    T Result() const
    {
        assert(IsCompleted() && "AnalyticsTask::Result: the task has not completed yet");
        std::lock_guard lock(m_state->mutex);
        if (m_state->error) std::rethrow_exception(m_state->error);
        return *m_state->value;
    }

    /// Runs `step(task)` once this task completes; the returned task completes with the step's result or
    /// the exception it throws.
    template <class F>
    auto ContinueWith(F step) const -> AnalyticsTask<std::invoke_result_t<F, const AnalyticsTask<T>&>>
    {
        using R = std::invoke_result_t<F, const AnalyticsTask<T>&>;
        assert(m_state && "AnalyticsTask::ContinueWith on an empty task");
        AnalyticsTaskSource<R> next;
        AnalyticsTask<R> result = next.Task();
        // The step gets the task when it runs instead of holding it, so a task that never completes does not
        // keep itself alive through its own continuation.
        Continuation run = [step = std::move(step), next](const AnalyticsTask<T>& done) mutable {
            try {
                next.SetResult(step(done));
            } catch (...) {
                next.SetException(std::current_exception());
            }
        };
        bool runNow = false;
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->completed) runNow = true;
            else m_state->continuations.push_back(std::move(run));
        }
        if (runNow) run(*this);
        return result;
    }

private:
    friend class AnalyticsTaskSource<T>;
    using Continuation = std::function<void(const AnalyticsTask<T>&)>;
    struct State {
        std::mutex mutex;
        bool completed = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<Continuation> continuations;
    };
    explicit AnalyticsTask(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

/// The completing side of an AnalyticsTask: the SDK keeps it and completes the task once. Copies share one
/// state; completing twice asserts.
template <class T>
class AnalyticsTaskSource {
public:
    AnalyticsTaskSource() : m_state(std::make_shared<typename AnalyticsTask<T>::State>()) {}

    AnalyticsTask<T> Task() const { return AnalyticsTask<T>(m_state); }

    /// Completes the task and runs its continuations on this thread, in the order they were attached.
    void SetResult(T value) { Complete(std::move(value), nullptr); }
    void SetException(std::exception_ptr error) { Complete(std::nullopt, std::move(error)); }

private:
    void Complete(std::optional<T> value, std::exception_ptr error)
    {
        std::vector<typename AnalyticsTask<T>::Continuation> continuations;
        {
            std::lock_guard lock(m_state->mutex);
            assert(!m_state->completed && "AnalyticsTaskSource: the task has completed already");
            if (m_state->completed) return;
            m_state->completed = true;
            m_state->value = std::move(value);
            m_state->error = std::move(error);
            continuations.swap(m_state->continuations);
        }
        const AnalyticsTask<T> done = Task();
        for (auto& run : continuations) run(done);
    }

    std::shared_ptr<typename AnalyticsTask<T>::State> m_state;
};

} // namespace sdk
