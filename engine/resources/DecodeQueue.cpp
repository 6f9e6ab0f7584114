#include "engine/resources/DecodeQueue.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

namespace engine {

bool DecodeQueue::Job::Claim()
{
    std::lock_guard lock(m_mutex);
    if (m_state != State::Queued) return false;
    m_state = State::Running;
    return true;
}

void DecodeQueue::Job::Finish(std::shared_ptr<void> result)
{
    Work spent;
    {
        std::lock_guard lock(m_mutex);
        m_result = std::move(result);
        m_state = State::Done;
        spent = std::move(m_work);
    }
    m_done.notify_all();
    // `spent` (and what it captured) is released here, outside the lock.
}

void DecodeQueue::Run(Job& job)
{
    std::shared_ptr<void> result;
    try {
        if (job.m_work) result = job.m_work();
    } catch (const std::exception& e) {   // the decoders answer null rather than throw; this is the backstop
        Log::Error("A resource could not be decoded: {0}", e.what());
    }
    job.Finish(std::move(result));
}

DecodeQueue::DecodeQueue(int threads) : m_threadCount(std::max(1, threads)) {}

DecodeQueue::~DecodeQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();   // never started: whoever holds one and calls Take runs it itself
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

DecodeQueue::JobPtr DecodeQueue::Submit(Work work)
{
    auto job = std::make_shared<Job>(std::move(work));
    {
        std::lock_guard lock(m_mutex);
        if (m_stop) return job;   // a queue being destroyed: Take runs it on the caller's thread
        m_jobs.push_back(job);
        if (m_threads.empty())
            for (int i = 0; i < m_threadCount; ++i) m_threads.emplace_back([this] { WorkerLoop(); });
    }
    m_wake.notify_one();
    return job;
}

std::shared_ptr<void> DecodeQueue::Take(const JobPtr& job)
{
    if (!job) return nullptr;
    if (job->Claim()) Run(*job);
    std::unique_lock lock(job->m_mutex);
    job->m_done.wait(lock, [&] { return job->m_state == Job::State::Done; });
    return job->m_result;
}

bool DecodeQueue::IsDone(const JobPtr& job)
{
    if (!job) return true;
    std::lock_guard lock(job->m_mutex);
    return job->m_state == Job::State::Done;
}

void DecodeQueue::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [&] { return m_jobs.empty() && m_running == 0; });
}

void DecodeQueue::WorkerLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
        if (m_stop) {
            lock.unlock();
            // SDL keeps a failed decode's error text per thread; a thread SDL did not start must free it.
            SDL_TLSCleanup();
            return;
        }
        JobPtr job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lock.unlock();
        // A job Take has already claimed is skipped: it runs (or ran) on the thread that asked for it.
        if (job->Claim()) Run(*job);
        job.reset();
        lock.lock();
        --m_running;
        if (m_jobs.empty() && m_running == 0) m_idle.notify_all();
    }
}

} // namespace engine
