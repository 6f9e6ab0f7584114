#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

/// The worker thread of the remote-config and installations stand-ins: jobs run one at a time in the order
/// queued, off the main thread, as the phone SDKs do their disk and network work. Stop (App teardown, or the
/// destructor) drops queued jobs, lets a running one finish and joins.
class RemoteConfigWorker {
public:
    RemoteConfigWorker();
    ~RemoteConfigWorker();
    RemoteConfigWorker(const RemoteConfigWorker&) = delete;
    RemoteConfigWorker& operator=(const RemoteConfigWorker&) = delete;

    /// False (the job is dropped) after Stop. Any thread.
    bool Post(std::function<void()> job);
    /// Blocks until every job queued before the call has run (tests: a task completes before the frame
    /// that polls it).
    void WaitIdle();
    void Stop();
    bool IsCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    uint64_t m_posted = 0, m_finished = 0;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace sdk
