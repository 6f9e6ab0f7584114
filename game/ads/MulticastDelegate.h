#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Quorvane::AdsMediation {

template <class Signature> class MulticastDelegate;

/// A list of callbacks called in the order they were added; calling an empty delegate does nothing. The
/// ads layer's callback types are these (AdsManager::BoolDelegate, RewardDelegate, ...). The list is the
/// engine's subscriber list, so the owner rule is the one every engine signal keeps.
///
/// - A callable converts to a one-target delegate, so `Reward([](bool ok) {...}, placement)` reads naturally;
///   `{}` or nullptr is an empty one.
/// - A target added with an owner (a game component) is skipped, and dropped, once that owner has been
///   destroyed: a callback handed over by a screen does nothing after the screen has gone.
/// - Add keeps a target as long as the delegate (the C# `+=`); Subscribe hands back a connection that ends it
///   earlier, for a component that leaves a delegate it does not own.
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

    /// Adds a target for the delegate's life; with an owner it lives only as long as the owner.
    void Add(Callback callback, const engine::Object* owner = nullptr) { Subscribe(owner, std::move(callback)).Release(); }
    /// Adds a target that also ends when the returned connection goes.
    engine::Connection Subscribe(const engine::Object* owner, Callback callback)
    {
        if (!callback) return {};
        if (!m_list) m_list = std::make_shared<List>();
        return engine::Connection(m_list, m_list->Insert(0, owner, owner != nullptr, std::move(callback)));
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
        if (!other.m_list) return;
        if (!m_list) m_list = std::make_shared<List>();
        m_list->CopyFrom(*other.m_list);
    }
    void Clear()
    {
        if (m_list) m_list->Clear();
    }

    /// Has at least one target (whose owner, if any, is alive).
    bool IsSet() const { return Count() > 0; }
    explicit operator bool() const { return IsSet(); }
    size_t Count() const { return m_list ? m_list->LiveCount() : 0; }

    /// Calls every target in order. With a result: the last target's (nothing when none ran).
    auto Invoke(Args... args) const
    {
        const auto list = m_list;   // a target may replace this delegate
        if constexpr (std::is_void_v<R>) {
            if (list) list->Walk([&](const Callback& callback) { callback(args...); });
        } else {
            std::optional<R> last;
            if (list) list->Walk([&](const Callback& callback) { last = callback(args...); });
            return last;
        }
    }
    auto operator()(Args... args) const { return Invoke(args...); }

    /// For a bool result: asks the targets in order until one returns true.
    bool AnyTrue(Args... args) const
    {
        static_assert(std::is_same_v<R, bool>, "AnyTrue needs a bool result");
        const auto list = m_list;
        return list && list->Walk([&](const Callback& callback) { return callback(args...); });
    }

private:
    using List = engine::detail::SubscriberList<Callback>;

    void CopyFrom(const MulticastDelegate& other)
    {
        m_list.reset();
        AddAll(other);
    }

    std::shared_ptr<List> m_list;   // made by the first target
};

} // namespace Quorvane::AdsMediation
