/*
 * Runs posted jobs one after another on a single thread. Post queues and counts a job, Loop takes
 * it out and runs it unlocked, and WaitIdle compares the two counters; m_mutex guards the queue,
 * the counters and the stop flag.
 */
#include "sdk/analytics/RemoteConfigWorker.h"

#include "engine/core/Log.h"

#include <exception>

namespace sdk {

RemoteConfigWorker::RemoteConfigWorker() : m_thread([this] { Loop(); }) {}

RemoteConfigWorker::~RemoteConfigWorker() { Stop(); }

bool RemoteConfigWorker::Post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop) return false;
        m_queue.push_back(std::move(job));
        ++m_posted;
    }
    m_wake.notify_one();
    return true;
}

void RemoteConfigWorker::WaitIdle()
{
    // A job waiting here would wait for its own end.
    if (IsCurrent()) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    // With 5 jobs posted the wait ends at 5 finished, even if more arrive meanwhile.
    const uint64_t target = m_posted;
    m_idle.wait(lock, [&] { return m_finished >= target || m_stop; });
}

void RemoteConfigWorker::Stop()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        // Dropped jobs count as finished, so the counters still match.
        m_finished += m_queue.size();
        dropped.swap(m_queue);
    }
    // Destroyed outside the lock, since captured objects may run code of their own.
    dropped.clear();
    m_wake.notify_all();
    m_idle.notify_all();
    // A thread cannot join itself.
    if (m_thread.joinable() && !IsCurrent()) m_thread.join();
}

void RemoteConfigWorker::Loop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        std::function<void()> job = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::Error("Exception in a remote-config job: {0}", e.what());
        } catch (...) {
            engine::Log::Error("Exception in a remote-config job: {0}", "unknown exception");
        }
        // Captures are released before the job counts as finished.
        job = nullptr;
        lock.lock();
        ++m_finished;
        m_idle.notify_all();
    }
}

} // namespace sdk
