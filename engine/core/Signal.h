#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;

/// Token returned by Subscribe; pass it to Unsubscribe. 0 is never a valid token.
using SubscriptionId = uint64_t;

/// A multicast list of callbacks. Raising with no subscribers does nothing. A callback may subscribe or
/// unsubscribe (itself or others) while being called: callbacks removed during a raise are not called
/// afterwards, callbacks added during a raise are first called on the next raise. Main thread only.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    SubscriptionId Subscribe(Callback cb)
    {
        const SubscriptionId id = ++m_nextId;
        m_entries.push_back(std::make_shared<Entry>(Entry{id, std::move(cb), true}));
        return id;
    }
    /// Removes the callback; unknown ids are ignored. Returns whether it was found.
    bool Unsubscribe(SubscriptionId id)
    {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](auto& e) { return e->id == id; });
        if (it == m_entries.end()) return false;
        (*it)->alive = false;
        m_entries.erase(it);
        return true;
    }
    void Clear()
    {
        for (auto& e : m_entries) e->alive = false;
        m_entries.clear();
    }
    /// Calls every callback in subscription order. Cost: one copy of the list of shared entries.
    void Raise(Args... args) const
    {
        if (m_entries.empty()) return;
        auto snapshot = m_entries;
        for (auto& e : snapshot)
            if (e->alive) e->callback(args...);
    }
    size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

private:
    struct Entry {
        SubscriptionId id;
        Callback callback;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    SubscriptionId m_nextId = 0;
};

/// A component's event: callbacks get the sender object (may be null) and the event's values.
template <class... T>
using Event = Signal<Object*, T...>;

} // namespace engine
