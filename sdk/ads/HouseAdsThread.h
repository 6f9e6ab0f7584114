#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk::ads {

/// The house ads' own thread: it raises the SDK's events, one job at a time, in the order they were posted,
/// so the game meets the same threading as with the phone SDK.
///
/// Started on construction; Stop (or the destructor) drops what is still queued, lets a running job
/// finish and joins. Post is safe from any thread; after Stop it drops the job.
class HouseAdsThread {
public:
    HouseAdsThread();
    ~HouseAdsThread();
    HouseAdsThread(const HouseAdsThread&) = delete;
    HouseAdsThread& operator=(const HouseAdsThread&) = delete;

    /// Queues a job; false (dropped) after Stop.
    bool Post(std::function<void()> job);
    /// Blocks until every job posted before the call has run, or `timeout` has passed (false then). From
    /// the thread itself it returns false at once (it would wait for itself).
    bool WaitIdle(std::chrono::milliseconds timeout);
    /// Drops the queue, waits for a running job and joins. Idempotent; not from the thread itself.
    void Stop();
    bool stopped() const;
    /// True on the house ads' thread.
    bool IsCurrent() const { return std::this_thread::get_id() == m_id; }
    std::thread::id id() const { return m_id; }

private:
    void Loop();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_queue;
    uint64_t m_posted = 0;     // jobs queued so far
    uint64_t m_finished = 0;   // jobs run (or dropped) so far
    bool m_stop = false;
    std::thread m_thread;
    std::thread::id m_id;
};

} // namespace sdk::ads
