#pragma once
#include "engine/core/Signal.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sdk::ads {

/// Shared by one SDK object (a banner view, an interstitial, ...) and its events. Closing it is what the
/// object's Destroy does: it waits for an event of the object that is being raised right now and keeps
/// every later one from starting, so nothing of the object runs after Destroy returns.
///
/// The lock is recursive so that a handler may subscribe, unsubscribe or destroy from inside an event.
/// Handlers run with it held: they must be short (the game's only hand their work to the main thread) and
/// must never wait for the main thread.
class EventGate {
public:
    /// Closes the gate; blocks while an event of the object runs on another thread. Idempotent.
    void Close()
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_closed = true;
    }
    bool closed() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_closed;
    }
    std::recursive_mutex& mutex() const { return m_mutex; }
    /// Under mutex().
    bool closedLocked() const { return m_closed; }

private:
    mutable std::recursive_mutex m_mutex;
    bool m_closed = false;
};

using EventGatePtr = std::shared_ptr<EventGate>;

/// One event of an SDK object: a list of handlers raised on the SDK's own thread. Subscribing and ending a
/// subscription (its connection going) are safe from any thread while the event is raised: ending one from
/// another thread waits until a call of that handler in progress has ended, and the handler is not called
/// afterwards. Handlers added during a raise are first called by the next raise. The list is the engine's
/// subscriber list; this event adds only the gate's lock around it. Handlers have no owner: an owner's
/// liveness can only be read on the main thread, so a handler that reaches a game object posts there.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    explicit AdEvent(EventGatePtr gate) : m_list(std::make_shared<List>(std::move(gate))) {}
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    engine::Connection Subscribe(Handler handler)
    {
        std::lock_guard<std::recursive_mutex> lock(m_list->gate->mutex());
        return engine::Connection(m_list, m_list->Insert(0, nullptr, false, std::move(handler)));
    }
    size_t Count() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_list->gate->mutex());
        return m_list->LiveCount();
    }

    /// Calls the handlers in subscription order, unless the object has been destroyed. Returns whether the
    /// event was raised.
    bool Raise(Args... args) { return RaiseImpl(false, args...); }
    /// The same even after Destroy: for the test double, which must be able to misbehave.
    bool RaiseEvenIfDestroyed(Args... args) { return RaiseImpl(true, args...); }

private:
    struct List : engine::detail::SubscriberList<Handler> {
        explicit List(EventGatePtr g) : gate(std::move(g)) {}
        void End(uint64_t id) override
        {
            std::lock_guard<std::recursive_mutex> lock(gate->mutex());
            this->Remove(id);
        }
        const EventGatePtr gate;
    };
    bool RaiseImpl(bool evenIfDestroyed, Args... args)
    {
        std::lock_guard<std::recursive_mutex> lock(m_list->gate->mutex());
        if (m_list->gate->closedLocked() && !evenIfDestroyed) return false;
        m_list->Walk([&](const Handler& handler) { handler(args...); });
        return true;
    }

    std::shared_ptr<List> m_list;   // guarded by the gate's lock
};

} // namespace sdk::ads
