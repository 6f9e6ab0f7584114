/*
 * Runs posted jobs one after another on a thread of its own. Post adds to the queue and wakes
 * Loop, which takes a job, runs it with the mutex released and then counts it; WaitIdle compares
 * the counters m_posted and m_finished. The mutex guards the queue, both counters and the stop
 * flag.
 */
#include "sdk/ads/HouseAdsThread.h"

#include "engine/core/Log.h"

#include <cassert>
#include <exception>

namespace sdk::ads {

HouseAdsThread::HouseAdsThread()
{
    // The id is written before the thread can run a job, and read only afterwards.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_thread = std::thread([this] { Loop(); });
    m_id = m_thread.get_id();
}

HouseAdsThread::~HouseAdsThread() { Stop(); }

bool HouseAdsThread::Post(std::function<void()> job)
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

bool HouseAdsThread::WaitIdle(std::chrono::milliseconds timeout)
{
    if (IsCurrent()) return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Later posts do not lengthen the wait: with 5 posted and 3 finished it ends at 5, even if a
    // sixth job arrives meanwhile. Stop also ends it, with true.
    const uint64_t target = m_posted;
    return m_done.wait_for(lock, timeout, [&] { return m_finished >= target || m_stop; });
}

void HouseAdsThread::Stop()
{
    assert(!IsCurrent() && "HouseAdsThread::Stop from its own thread");
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop && !m_thread.joinable()) return;
        m_stop = true;
        // Dropped jobs count as finished, so m_finished can still catch up with m_posted.
        m_finished += m_queue.size();
        dropped.swap(m_queue);
    }
    dropped.clear();   // destroyed outside the lock (their captures may post), never run
    m_wake.notify_all();
    m_done.notify_all();
    if (m_thread.joinable() && !IsCurrent()) m_thread.join();
}

bool HouseAdsThread::stopped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

void HouseAdsThread::Loop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        std::function<void()> job = std::move(m_queue.front());
        m_queue.pop_front();
        // Released so that a job may itself call Post, which takes the same mutex.
        lock.unlock();
        // An exception that left the thread's function would end the whole program.
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::Error("Exception in a house ads event: {0}", e.what());
        } catch (...) {
            engine::Log::Error("Exception in a house ads event: {0}", "unknown exception");
        }
        job = nullptr;   // its captures go before the job counts as done
        lock.lock();
        ++m_finished;
        m_done.notify_all();
    }
}

} // namespace sdk::ads
