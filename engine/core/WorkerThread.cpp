#include "engine/core/WorkerThread.h"

#include "engine/core/Log.h"

#include <cassert>
#include <exception>

namespace engine {

WorkerThread::WorkerThread(std::string jobKind) : m_jobKind(std::move(jobKind))
{
    // The id is written before the thread can run a job, and read only afterwards.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_thread = std::thread([this] { Loop(); });
    m_id = m_thread.get_id();
}

WorkerThread::~WorkerThread() { Stop(); }

bool WorkerThread::Post(std::function<void()> job) { return Enqueue(Clock::now(), std::move(job)); }

bool WorkerThread::PostAfter(Clock::duration delay, std::function<void()> job)
{
    return Enqueue(Clock::now() + (delay > Clock::duration::zero() ? delay : Clock::duration::zero()), std::move(job));
}

bool WorkerThread::Enqueue(Clock::time_point due, std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop) return false;
        m_queue.emplace(std::make_pair(due, m_posted), std::move(job));
        m_unfinished.insert(m_posted);
        ++m_posted;
    }
    m_wake.notify_one();
    return true;
}

bool WorkerThread::WaitIdle(std::chrono::milliseconds timeout)
{
    if (IsCurrent()) return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t target = m_posted;
    return m_done.wait_for(lock, timeout, [&] { return IdleBefore(target); });
}

void WorkerThread::WaitIdle()
{
    if (IsCurrent()) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t target = m_posted;
    m_done.wait(lock, [&] { return IdleBefore(target); });
}

void WorkerThread::Stop()
{
    assert(!IsCurrent() && "WorkerThread::Stop from its own thread: it would join itself");
    decltype(m_queue) dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop && !m_thread.joinable()) return;
        m_stop = true;
        dropped.swap(m_queue);
    }
    dropped.clear();   // outside the lock: their captures may post
    m_wake.notify_all();
    m_done.notify_all();
    if (m_thread.joinable() && !IsCurrent()) m_thread.join();
}

bool WorkerThread::IdleBefore(uint64_t target) const
{
    // By posting number, not by a count of finished jobs: a job posted later may finish before a delayed one
    // posted earlier.
    return m_stop || m_unfinished.empty() || *m_unfinished.begin() >= target;
}

bool WorkerThread::stopped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

void WorkerThread::Loop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        const auto next = m_queue.begin();
        if (const Clock::time_point due = next->first.first; due > Clock::now()) {
            // A copy of the due time: Stop may clear the queue while this waits. Woken early by a new job
            // (which may be due sooner) or by Stop; either way look again.
            m_wake.wait_until(lock, due);
            continue;
        }
        const uint64_t number = next->first.second;
        std::function<void()> job = std::move(next->second);
        m_queue.erase(next);
        lock.unlock();
        RunOne(job);
        lock.lock();
        m_unfinished.erase(number);
        m_done.notify_all();
    }
}

void WorkerThread::RunOne(std::function<void()>& job)
{
    try {
        job();
    } catch (const std::exception& e) {
        Log::Error("Exception in {0}: {1}", m_jobKind, e.what());
    } catch (...) {
        Log::Error("Exception in {0}: {1}", m_jobKind, "unknown exception");
    }
    job = nullptr;   // its captures go before the job counts as done
}

} // namespace engine
