#pragma once
#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

/// What a Connection ends its subscription through. A list whose subscribers may leave from another thread
/// (the ads SDK's events) takes its own lock in End.
class SubscriptionList {
public:
    virtual ~SubscriptionList() = default;
    virtual void End(uint64_t id) = 0;
};

/// The one list behind every subscription: entries in call order, each optionally bound to an owner object.
/// An entry whose owner's id is gone (the check ObjRef makes) is skipped and dropped. Walking it calls a
/// snapshot, so entries removed during a walk are not called afterwards and entries added during a walk
/// are first called by the next one. Not locked: the caller keeps it to one thread, or locks around it.
template <class Callback>
class SubscriberList : public SubscriptionList {
public:
    struct Entry {
        uint64_t id;
        Callback callback;
        ObjectId owner;
        bool owned;   // owner-bound: lives only as long as `owner`
        bool alive;
        int rank;     // StagedSignal's stage; 0 otherwise
    };

    /// Adds `callback` after every entry of rank <= `rank`. Returns its id (never 0).
    uint64_t Insert(int rank, const Object* owner, bool owned, Callback callback)
    {
        auto at = std::find_if(m_entries.begin(), m_entries.end(), [rank](auto& e) { return e->rank > rank; });
        const uint64_t id = ++m_nextId;
        const ObjectId ownerId = owner ? owner->InstanceId() : ObjectId{};
        m_entries.insert(at, std::make_shared<Entry>(Entry{id, std::move(callback), ownerId, owned, true, rank}));
        return id;
    }
    /// Returns whether the entry was there.
    bool Remove(uint64_t id)
    {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](auto& e) { return e->id == id; });
        if (it == m_entries.end()) return false;
        (*it)->alive = false;
        m_entries.erase(it);
        return true;
    }
    void End(uint64_t id) override { Remove(id); }
    void Clear()
    {
        for (auto& e : m_entries) e->alive = false;
        m_entries.clear();
    }
    /// Appends copies of `other`'s live entries, with new ids.
    void CopyFrom(const SubscriberList& other)
    {
        for (const auto& e : other.m_entries)
            if (Live(*e)) {
                auto copy = std::make_shared<Entry>(*e);
                copy->id = ++m_nextId;
                m_entries.push_back(std::move(copy));
            }
    }

    /// Entries whose owner (if any) is alive.
    size_t LiveCount() const
    {
        return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](auto& e) { return Live(*e); }));
    }
    bool Empty() const { return m_entries.empty(); }

    /// Calls `visit(callback)` for each live entry of a snapshot, in order, until it returns true (a void
    /// visit walks them all). Entries whose owner has gone are dropped. Returns whether a visit said stop.
    template <class Visit>
    bool Walk(Visit&& visit)
    {
        if (m_entries.empty()) return false;
        const auto snapshot = m_entries;
        bool ownerGone = false, stopped = false;
        for (const auto& e : snapshot) {
            if (!e->alive) continue;
            if (e->owned && !Object::FromId(e->owner)) {
                e->alive = false;
                ownerGone = true;
                continue;
            }
            if constexpr (std::is_void_v<decltype(visit(e->callback))>) {
                visit(e->callback);
            } else if (visit(e->callback)) {
                stopped = true;
                break;
            }
        }
        if (ownerGone)
            m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e->alive; }),
                            m_entries.end());
        return stopped;
    }

private:
    static bool Live(const Entry& e) { return e.alive && (!e.owned || Object::FromId(e.owner) != nullptr); }

    std::vector<std::shared_ptr<Entry>> m_entries;
    uint64_t m_nextId = 0;
};

} // namespace detail

/// One subscription, held by its subscriber: it ends when the connection is destroyed, reassigned or
/// disconnected. Move-only. A connection that outlives its signal does nothing when it ends.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SubscriptionList> list, uint64_t id) : m_list(std::move(list)), m_id(id) {}
    Connection(Connection&& other) noexcept : m_list(std::move(other.m_list)), m_id(std::exchange(other.m_id, 0)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Disconnect();
            m_list = std::move(other.m_list);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    /// Ends the subscription (safe during a raise: it is not called afterwards). Idempotent.
    void Disconnect()
    {
        if (auto list = m_list.lock()) list->End(m_id);
        m_list.reset();
        m_id = 0;
    }
    /// Lets go of the subscription without ending it: it then lasts as long as its signal and, when it has
    /// one, its owner. For wiring inside one scene, where the owner and the signal's object go together.
    void Release()
    {
        m_list.reset();
        m_id = 0;
    }
    /// Holds a subscription whose signal still exists.
    bool Connected() const { return m_id != 0 && !m_list.expired(); }

private:
    std::weak_ptr<detail::SubscriptionList> m_list;
    uint64_t m_id = 0;
};

/// Several connections that end together (a component's subscriptions): `m_connections += ...`.
class Connections {
public:
    Connections& operator+=(Connection connection)
    {
        m_connections.push_back(std::move(connection));
        return *this;
    }
    void Clear() { m_connections.clear(); }
    bool Empty() const { return m_connections.empty(); }

private:
    std::vector<Connection> m_connections;
};

/// A multicast list of callbacks. Raising with no subscribers does nothing. A callback may subscribe or
/// unsubscribe (itself or others) while being called: callbacks removed during a raise are not called
/// afterwards, callbacks added during a raise are first called on the next raise. Main thread only.
///
/// Every subscription returns a Connection that ends it. `Subscribe(owner, &T::Method)` and
/// `Subscribe(owner, callable)` with an owner that is an engine Object also end, and are dropped, once the
/// owner has been destroyed; a plain subscriber's connection is what keeps its pointer from dangling.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// No owner: lasts until the connection ends it (or the signal goes).
    Connection Subscribe(Callback callback) { return Add(0, nullptr, false, std::move(callback)); }
    /// Calls `owner->*method(args...)`, or `callable(args...)` while `owner` lives.
    template <class T, class F>
    Connection Subscribe(T* owner, F&& f)
    {
        return SubscribeAt(0, owner, std::forward<F>(f));
    }
    void Clear()
    {
        if (m_list) m_list->Clear();
    }
    /// Calls every callback in subscription order. Cost: one copy of the list of shared entries.
    void Raise(Args... args) const
    {
        if (!m_list || m_list->Empty()) return;
        const auto keep = m_list;   // a callback may destroy this signal's holder
        keep->Walk([&](const Callback& callback) { callback(args...); });
    }
    /// Subscriptions whose owner, if any, is alive.
    size_t Count() const { return m_list ? m_list->LiveCount() : 0; }
    bool Empty() const { return Count() == 0; }

protected:
    template <class T, class F>
    Connection SubscribeAt(int rank, T* owner, F&& f)
    {
        constexpr bool owned = std::is_base_of_v<Object, T>;
        const Object* ownerObject = nullptr;
        if constexpr (owned) ownerObject = owner;
        if constexpr (std::is_member_function_pointer_v<std::decay_t<F>>) {
            return Add(rank, ownerObject, owned,
                       [owner, method = f](Args... args) { std::invoke(method, owner, std::forward<Args>(args)...); });
        } else {
            static_assert(owned, "a callable's owner must be an engine Object; otherwise subscribe without one");
            return Add(rank, ownerObject, owned, Callback(std::forward<F>(f)));
        }
    }
    Connection Add(int rank, const Object* owner, bool owned, Callback callback)
    {
        if (!m_list) m_list = std::make_shared<detail::SubscriberList<Callback>>();
        const uint64_t id = m_list->Insert(rank, owner, owned, std::move(callback));
        return Connection(m_list, id);
    }

private:
    std::shared_ptr<detail::SubscriberList<Callback>> m_list;   // made by the first subscription
};

/// A Signal whose callbacks run stage by stage: every callback of an earlier `Stage` (an enum, in the
/// order of its values) before any of a later one, in subscription order within a stage. So the order
/// is stated where the stages are listed, not by which object happened to subscribe first. Adding and
/// removing during a raise behave as in Signal. Every subscription names its stage.
template <class Stage, class... Args>
class StagedSignal : public Signal<Args...> {
public:
    using typename Signal<Args...>::Callback;

    Connection Subscribe(Stage stage, Callback callback)
    {
        return this->Add(static_cast<int>(stage), nullptr, false, std::move(callback));
    }
    template <class T, class F>
    Connection Subscribe(Stage stage, T* owner, F&& f)
    {
        return this->SubscribeAt(static_cast<int>(stage), owner, std::forward<F>(f));
    }
};

/// A component's event: callbacks get the sender object (may be null) and the event's values.
template <class... T>
using Event = Signal<Object*, T...>;

} // namespace engine
