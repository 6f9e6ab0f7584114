#pragma once
#include <algorithm>
#include <cstdint>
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

/// Token returned by AdEvent::Subscribe; 0 is never valid.
using AdSubscription = uint64_t;

/// One event of an SDK object: a list of handlers raised on the SDK's own thread. Subscribing and
/// unsubscribing are safe from any thread while the event is raised: an unsubscribe from another thread
/// waits until a call of that handler in progress has ended, and the handler is not called afterwards.
/// Handlers added during a raise are first called by the next raise.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    explicit AdEvent(EventGatePtr gate) : m_gate(std::move(gate)) {}
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    AdSubscription Subscribe(Handler handler)
    {
        std::lock_guard<std::recursive_mutex> lock(m_gate->mutex());
        const AdSubscription id = ++m_nextId;
        m_entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }
    /// Unknown ids (0 included) are ignored. Returns whether the handler was found.
    bool Unsubscribe(AdSubscription id)
    {
        std::lock_guard<std::recursive_mutex> lock(m_gate->mutex());
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](auto& e) { return e->id == id; });
        if (it == m_entries.end()) return false;
        (*it)->alive = false;
        m_entries.erase(it);
        return true;
    }
    size_t Count() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_gate->mutex());
        return m_entries.size();
    }

    /// Calls the handlers in subscription order, unless the object has been destroyed. Returns whether the
    /// event was raised.
    bool Raise(Args... args) { return RaiseImpl(false, args...); }
    /// The same even after Destroy: for the test double, which must be able to misbehave.
    bool RaiseEvenIfDestroyed(Args... args) { return RaiseImpl(true, args...); }

private:
    struct Entry {
        AdSubscription id;
        Handler handler;
        bool alive;
    };
    bool RaiseImpl(bool evenIfDestroyed, Args... args)
    {
        std::lock_guard<std::recursive_mutex> lock(m_gate->mutex());
        if (m_gate->closedLocked() && !evenIfDestroyed) return false;
        if (m_entries.empty()) return true;
        const auto snapshot = m_entries;
        for (const auto& e : snapshot)
            if (e->alive) e->handler(args...);
        return true;
    }

    EventGatePtr m_gate;
    std::vector<std::shared_ptr<Entry>> m_entries;   // guarded by the gate's lock
    AdSubscription m_nextId = 0;
};

} // namespace sdk::ads
