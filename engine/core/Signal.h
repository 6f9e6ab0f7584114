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

    SubscriptionId Subscribe(Callback cb) { return Insert(m_entries.end(), 0, std::move(cb)); }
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

protected:
    struct Entry {
        SubscriptionId id;
        Callback callback;
        bool alive;
        int rank;   // StagedSignal's stage; 0 in a plain Signal
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    SubscriptionId Insert(typename Entries::iterator at, int rank, Callback cb)
    {
        const SubscriptionId id = ++m_nextId;
        m_entries.insert(at, std::make_shared<Entry>(Entry{id, std::move(cb), true, rank}));
        return id;
    }

    Entries m_entries;

private:
    SubscriptionId m_nextId = 0;
};

/// A Signal whose callbacks run stage by stage: every callback of an earlier `Stage` (an enum, in the
/// order of its values) before any of a later one, in subscription order within a stage. So the order
/// is stated where the stages are listed, not by which object happened to subscribe first. Adding and
/// removing during a raise behave as in Signal.
template <class Stage, class... Args>
class StagedSignal : public Signal<Args...> {
public:
    using typename Signal<Args...>::Callback;

    SubscriptionId Subscribe(Stage stage, Callback cb)
    {
        const int rank = static_cast<int>(stage);
        auto& entries = this->m_entries;
        auto at = std::find_if(entries.begin(), entries.end(), [rank](auto& e) { return e->rank > rank; });
        return this->Insert(at, rank, std::move(cb));
    }
};

/// A component's event: callbacks get the sender object (may be null) and the event's values.
template <class... T>
using Event = Signal<Object*, T...>;

} // namespace engine
