#pragma once
#include "engine/core/MainThreadDispatcher.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

/// A small pool of worker threads for work that must not stall a frame (PNG encoding, file writes).
/// A job's result comes back on the main thread through the dispatcher, during a later frame. Jobs still
/// queued at shutdown are dropped; running ones finish; their completions are dropped with the dispatcher.
class JobRunner {
public:
    JobRunner(DispatcherHandle dispatcher, int threads = 1);
    ~JobRunner();   ///< stops and joins the workers

    /// Runs `work` on a worker, then `done(result)` on the main thread (done may be empty). Jobs start in the
    /// order they were queued. A job that throws is logged and its `done` is not called. After Shutdown
    /// the job is dropped.
    template <class R>
    void Run(std::function<R()> work, std::function<void(R)> done)
    {
        // Written by the worker, read on the main thread after the dispatcher's lock hands it over.
        auto result = std::make_shared<std::optional<R>>();
        Enqueue([work = std::move(work), result] { result->emplace(work()); },
                [done = std::move(done), result] { if (done && *result) done(std::move(**result)); });
    }
    void Run(std::function<void()> work, std::function<void()> done = {}) { Enqueue(std::move(work), std::move(done)); }

    /// Blocks until every job queued so far has run (tests, benchmarks, clean quit). Completions still need
    /// a dispatcher pass to run.
    void WaitIdle();
    /// Stops taking jobs, drops the queued ones (never run, their completions never called), lets running
    /// ones finish and joins the workers. Idempotent; not from inside a job.
    void Shutdown();
    /// Jobs waiting for a worker (not counting running ones). Any thread.
    size_t queuedCount() const;

private:
    void Enqueue(std::function<void()> work, std::function<void()> done);
    void WorkerLoop();

    DispatcherHandle m_dispatcher;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> m_jobs;   // FIFO (front first)
    int m_running = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace engine
