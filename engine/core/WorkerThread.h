#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace engine {

/// One thread of its own that runs jobs one at a time, in the order they fall due, off the caller's thread:
/// what a phone SDK's own thread does (the house ads raise their events on one, the remote-config and
/// installations stand-ins do their disk work on one, the analytics check answers on one). Unlike
/// JobRunner, which shares its workers between unrelated jobs and hands results back through the
/// dispatcher, the jobs here own the thread: a job may wait on it, and callers can ask whether they are on it.
///
/// Rules every user keeps:
/// - Post and PostAfter are safe from any thread, the thread itself included; after Stop they drop the job.
/// - Jobs due at the same time run in the order posted. A job that throws is logged with `jobKind` and the
///   next one runs.
/// - Stop (or the destructor) drops what is still queued (never run; destroyed outside the lock, since their
///   captures may post), lets a running job finish and joins. Not from the thread itself.
class WorkerThread {
public:
    using Clock = std::chrono::steady_clock;

    /// `jobKind` names a job in the log line of one that throws ("a house ads event").
    explicit WorkerThread(std::string jobKind);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Queues a job to run as soon as the ones before it have; false (dropped) after Stop.
    bool Post(std::function<void()> job);
    /// Queues a job to run once `delay` has passed (steady clock) and the jobs due before it have run; false
    /// (dropped) after Stop.
    bool PostAfter(Clock::duration delay, std::function<void()> job);
    /// Blocks until every job posted before the call has run, or `timeout` has passed (false then). From the
    /// thread itself it returns false at once (it would wait for itself). After Stop: true at once.
    bool WaitIdle(std::chrono::milliseconds timeout);
    /// The same without a bound (tests: a task completes before the frame that polls it). From the thread
    /// itself it returns at once.
    void WaitIdle();
    /// Drops the queue, waits for a running job and joins. Idempotent; not from the thread itself.
    void Stop();
    bool stopped() const;
    /// True on this worker's thread.
    bool IsCurrent() const { return std::this_thread::get_id() == m_id; }
    std::thread::id id() const { return m_id; }

private:
    bool Enqueue(Clock::time_point due, std::function<void()> job);
    void Loop();
    void RunOne(std::function<void()>& job);
    bool IdleBefore(uint64_t target) const;   // under m_mutex

    const std::string m_jobKind;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // Keyed by (due time, posting number): the first entry is the next job, equal due times keep their order.
    std::map<std::pair<Clock::time_point, uint64_t>, std::function<void()>> m_queue;
    uint64_t m_posted = 0;              // jobs queued so far: the next job's posting number
    std::set<uint64_t> m_unfinished;    // posting numbers of the jobs queued or running
    bool m_stop = false;
    std::thread m_thread;
    std::thread::id m_id;
};

} // namespace engine
