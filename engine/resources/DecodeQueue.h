#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Worker threads that decode resources (pictures, atlases) ahead of their first use, so the frame that
/// needs one finds it decoded. A job is taken exactly once by whoever gets to it first: a worker, or the
/// thread that calls Take before any worker has started it (it then runs on that thread instead of waiting
/// behind the queue). The workers start with the first Submit.
///
/// The work must be safe on any thread (file reads, PNG decoding, JSON parsing) and must not log from
/// inside a log sink. Jobs still queued when the queue is destroyed are dropped; running ones finish first.
class DecodeQueue {
public:
    using Work = std::function<std::shared_ptr<void>()>;

    /// One decode. Opaque to its users except through the queue's static functions.
    class Job {
    public:
        explicit Job(Work work) : m_work(std::move(work)) {}

    private:
        friend class DecodeQueue;
        enum class State { Queued, Running, Done };
        /// Runs the work when still queued (claimed by the caller). False when someone else has it.
        bool Claim();
        void Finish(std::shared_ptr<void> result);

        std::mutex m_mutex;
        std::condition_variable m_done;
        State m_state = State::Queued;
        Work m_work;                     ///< cleared once run, so what it captured goes with it
        std::shared_ptr<void> m_result;  ///< null for a failed decode (the work logged why)
    };
    using JobPtr = std::shared_ptr<Job>;

    /// `threads` workers (at least one), started on the first Submit.
    explicit DecodeQueue(int threads = 2);
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    /// Queues `work` (FIFO) and returns its job. Any thread.
    JobPtr Submit(Work work);
    /// The job's result: runs it here when no worker has started it, else blocks until it is done. Any thread.
    static std::shared_ptr<void> Take(const JobPtr& job);
    /// True once the job's result is there (Take would return at once). Any thread.
    static bool IsDone(const JobPtr& job);
    /// Blocks until every job submitted so far has been run (tests, benchmarks).
    void WaitIdle();

private:
    /// Runs a claimed job and publishes its result (null when the work threw: logged).
    static void Run(Job& job);
    void WorkerLoop();

    const int m_threadCount;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<JobPtr> m_jobs;
    int m_running = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace engine
