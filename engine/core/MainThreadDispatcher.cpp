#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

bool MainThreadDispatcher::Post(Action action)
{
    if (!action) return false;
    std::shared_ptr<const std::function<void()>> wake;
    bool queued = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_shutDown.load(std::memory_order_relaxed)) {
            m_queue.push_back(std::move(action));
            wake = m_wake;
            queued = true;
        }
    }
    if (queued) {
        if (wake) (*wake)();
        return true;
    }
    // Refused: `action` is destroyed here, outside the lock, so whatever it owns may post again safely.
    return false;
}

void MainThreadDispatcher::SetWakeHandler(std::function<void()> wake)
{
    auto handler = wake ? std::make_shared<const std::function<void()>>(std::move(wake)) : nullptr;
    std::lock_guard lock(m_mutex);
    m_wake = std::move(handler);
}

size_t MainThreadDispatcher::RunPending()
{
    std::deque<Action> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_queue);
    }
    size_t ran = 0;
    for (auto& action : batch) {
        if (m_shutDown.load(std::memory_order_acquire)) break;   // shut down by an earlier action
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("A main-thread action failed: {0}", e.what());
        } catch (...) {
            Log::Error("A main-thread action failed with an unknown exception");
        }
        ++ran;
        action = nullptr;   // release what it captured now, in order, not at the end of the batch
    }
    return ran;
}

void MainThreadDispatcher::Shutdown()
{
    std::deque<Action> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_shutDown.store(true, std::memory_order_release);
        dropped.swap(m_queue);
        m_wake.reset();
    }
    // `dropped` dies here, outside the lock, without a single call.
}

bool MainThreadDispatcher::IsShutDown() const
{
    return m_shutDown.load(std::memory_order_acquire);
}

size_t MainThreadDispatcher::PendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

} // namespace engine
