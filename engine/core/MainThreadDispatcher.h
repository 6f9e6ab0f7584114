#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

/// A queue of actions that any thread hands over and the main thread runs during its next frame, in the
/// order they were posted. It holds the one lock of the game's own code; actions run outside it, so an
/// action may post again (that one runs next frame). After Shutdown (App teardown) posts are dropped and
/// the actions still queued are destroyed without being called.
///
/// Other threads keep a DispatcherHandle, not a reference: it stays safe to post after the App is gone.
class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    /// Thread-safe. Returns false (and drops the action) after Shutdown. Calls the wake handler after queueing.
    bool Post(Action action);
    /// Called on the posting thread after each accepted post, outside the lock: the frame loop sets it to
    /// wake itself from an idle sleep (App.h, the idle rule). Thread-safe; empty clears it.
    void SetWakeHandler(std::function<void()> wake);
    /// Main thread: runs the actions posted before this call, in order. Actions posted while it runs wait
    /// for the next call. An action that throws is logged and the rest still run. Returns how many ran.
    size_t RunPending();
    /// Drops queued actions (destroyed, never called) and refuses new ones. Called from an action, the rest of
    /// the running batch is dropped too. Idempotent; any thread.
    void Shutdown();
    bool IsShutDown() const;
    size_t PendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::deque<Action> m_queue;
    std::shared_ptr<const std::function<void()>> m_wake;   // under m_mutex; copied out to be called
    std::atomic<bool> m_shutDown{false};   // written under m_mutex; read without it between actions
};

/// What worker threads hold: posting through it after the App (and its dispatcher) died is a no-op.
class DispatcherHandle {
public:
    DispatcherHandle() = default;
    explicit DispatcherHandle(std::weak_ptr<MainThreadDispatcher> d) : m_dispatcher(std::move(d)) {}
    bool Post(MainThreadDispatcher::Action action) const
    {
        if (auto d = m_dispatcher.lock()) return d->Post(std::move(action));
        return false;
    }

private:
    std::weak_ptr<MainThreadDispatcher> m_dispatcher;
};

} // namespace engine
