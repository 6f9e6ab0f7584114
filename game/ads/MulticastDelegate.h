#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace Quorvane::AdsMediation {

template <class Signature> class MulticastDelegate;

/// A list of callbacks called in the order they were added; calling an empty delegate does nothing. The
/// ads layer's callback types are these (AdsManager::BoolDelegate, RewardDelegate, ...).
///
/// - A callable converts to a one-target delegate, so `Reward([](bool ok) {...}, placement)` reads naturally;
///   `{}` or nullptr is an empty one.
/// - A target added with an owner (a game component) is skipped, and dropped, once that owner has been
///   destroyed: a callback handed over by a screen does nothing after the screen has gone.
/// - For a signature with a result, Invoke gives the last target's result (nothing when no target ran);
///   AnyTrue asks the targets in order until one says true.
/// - Adding or removing targets from inside a call is safe: removed ones are not called afterwards, added
///   ones first on the next call. Copies share nothing (each holds its own list). Main thread.
template <class R, class... Args>
class MulticastDelegate<R(Args...)> {
public:
    using Callback = std::function<R(Args...)>;

    MulticastDelegate() = default;
    MulticastDelegate(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, MulticastDelegate> && !std::is_same_v<D, std::nullptr_t> &&
                                       std::is_invocable_v<F&, Args...>>>
    MulticastDelegate(F&& f)
    {
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;   // an empty std::function stays an empty delegate
        }
        Add(Callback(std::forward<F>(f)));
    }
    MulticastDelegate(const MulticastDelegate& other) { CopyFrom(other); }
    MulticastDelegate& operator=(const MulticastDelegate& other)
    {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    MulticastDelegate(MulticastDelegate&&) noexcept = default;
    MulticastDelegate& operator=(MulticastDelegate&&) noexcept = default;

    /// Adds a target; with an owner it lives only as long as the owner. Returns the id for Remove.
    engine::SubscriptionId Add(Callback callback, const engine::Object* owner = nullptr)
    {
        if (!callback) return 0;
        const engine::SubscriptionId id = ++m_nextId;
        m_entries.push_back(std::make_shared<Entry>(
            Entry{id, std::move(callback), owner ? owner->InstanceId() : engine::ObjectId{}, owner != nullptr, true}));
        return id;
    }
    /// A one-target delegate that lives as long as `owner` (a component handing over its callback).
    static MulticastDelegate For(const engine::Object* owner, Callback callback)
    {
        MulticastDelegate d;
        d.Add(std::move(callback), owner);
        return d;
    }
    /// Appends every target of `other` (as the C# `+=` of a delegate does).
    void AddAll(const MulticastDelegate& other)
    {
        for (const auto& e : other.m_entries)
            if (e->alive) {
                auto copy = std::make_shared<Entry>(*e);
                copy->id = ++m_nextId;
                m_entries.push_back(std::move(copy));
            }
    }
    bool Remove(engine::SubscriptionId id)
    {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](auto& e) { return e->id == id; });
        if (it == m_entries.end()) return false;
        (*it)->alive = false;
        m_entries.erase(it);
        return true;
    }
    /// Removes every target added with `owner`.
    void RemoveOwner(const engine::Object* owner)
    {
        if (!owner) return;
        const engine::ObjectId id = owner->InstanceId();
        for (auto& e : m_entries)
            if (e->owned && e->owner == id) e->alive = false;
        Prune();
    }
    void Clear()
    {
        for (auto& e : m_entries) e->alive = false;
        m_entries.clear();
    }

    /// Has at least one target (whose owner, if any, is alive).
    bool IsSet() const
    {
        for (const auto& e : m_entries)
            if (Live(*e)) return true;
        return false;
    }
    explicit operator bool() const { return IsSet(); }
    size_t Count() const
    {
        size_t n = 0;
        for (const auto& e : m_entries) n += Live(*e) ? 1 : 0;
        return n;
    }

    /// Calls every target in order. With a result: the last target's (nothing when none ran).
    auto Invoke(Args... args) const
    {
        if constexpr (std::is_void_v<R>) {
            for (const auto& e : Snapshot())
                if (Live(*e)) e->callback(args...);
        } else {
            std::optional<R> last;
            for (const auto& e : Snapshot())
                if (Live(*e)) last = e->callback(args...);
            return last;
        }
    }
    auto operator()(Args... args) const { return Invoke(args...); }

    /// For a bool result: asks the targets in order until one returns true.
    bool AnyTrue(Args... args) const
    {
        static_assert(std::is_same_v<R, bool>, "AnyTrue needs a bool result");
        for (const auto& e : Snapshot())
            if (Live(*e) && e->callback(args...)) return true;
        return false;
    }

private:
    struct Entry {
        engine::SubscriptionId id;
        Callback callback;
        engine::ObjectId owner;
        bool owned;
        bool alive;
    };
    static bool Live(const Entry& e) { return e.alive && (!e.owned || engine::Object::FromId(e.owner) != nullptr); }
    std::vector<std::shared_ptr<Entry>> Snapshot() const { return m_entries; }
    void Prune()
    {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e->alive; }),
                        m_entries.end());
    }
    void CopyFrom(const MulticastDelegate& other)
    {
        m_entries.clear();
        for (const auto& e : other.m_entries)
            if (e->alive) m_entries.push_back(std::make_shared<Entry>(*e));
        m_nextId = other.m_nextId;
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    engine::SubscriptionId m_nextId = 0;
};

} // namespace Quorvane::AdsMediation
