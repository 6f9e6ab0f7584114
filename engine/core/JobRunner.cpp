#include "engine/core/JobRunner.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cassert>
#include <exception>

namespace engine {

JobRunner::JobRunner(DispatcherHandle dispatcher, int threads) : m_dispatcher(std::move(dispatcher))
{
    assert(threads >= 1 && "JobRunner needs at least one worker thread");
    if (threads < 1) threads = 1;
    m_threads.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i) m_threads.emplace_back([this] { WorkerLoop(); });
}

JobRunner::~JobRunner()
{
    Shutdown();
}

void JobRunner::Enqueue(std::function<void()> work, std::function<void()> done)
{
    if (!work) return;
    {
        std::lock_guard lock(m_mutex);
        // Shutdown sets the flag and empties the queue under this same lock, so no job can slip in
        // after the swap.
        if (!m_stop) {
            m_jobs.emplace_back(std::move(work), std::move(done));
            m_wake.notify_one();
            return;
        }
    }
    // After Shutdown the job is dropped (destroyed here, outside the lock).
}

void JobRunner::WorkerLoop()
{
    for (;;) {
        std::pair<std::function<void()>, std::function<void()>> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop) {
                lock.unlock();
                // Jobs decode pictures with SDL, which keeps a failed decode's error text per thread; a
                // thread SDL did not start must free it.
                SDL_TLSCleanup();
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            ++m_running;
        }
        bool ok = true;
        try {
            job.first();
        } catch (const std::exception& e) {
            ok = false;
            Log::Error("A background job failed: {0}", e.what());
        } catch (...) {
            ok = false;
            Log::Error("A background job failed with an unknown exception");
        }
        job.first = nullptr;
        // A failed job has no result to report, so its completion is not called.
        if (ok && job.second) m_dispatcher.Post(std::move(job.second));
        job.second = nullptr;
        {
            std::lock_guard lock(m_mutex);
            --m_running;
            if (m_running == 0 && m_jobs.empty()) m_idle.notify_all();
        }
    }
}

void JobRunner::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_running == 0 && (m_jobs.empty() || m_stop); });
}

void JobRunner::Shutdown()
{
    std::deque<std::pair<std::function<void()>, std::function<void()>>> dropped;
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        dropped.swap(m_jobs);
        // A second call finds no threads left to join. The joins run without the lock, because
        // finishing workers need it to lower m_running.
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    m_idle.notify_all();
    for (auto& t : threads) {
        assert(t.get_id() != std::this_thread::get_id() && "JobRunner::Shutdown called from one of its own jobs");
        if (t.get_id() == std::this_thread::get_id()) t.detach();
        else t.join();
    }
    // `dropped` is destroyed here, after the workers have stopped and outside the lock.
}

size_t JobRunner::queuedCount() const
{
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

} // namespace engine
