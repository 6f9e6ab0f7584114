#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Kiln::View {

namespace detail {
template <class U> struct IsSharedPtr : std::false_type {};
template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
} // namespace detail

/// The one untyped argument a screen is opened with (Manager::Load / Manager::Add -> Controller::OnActive).
///
/// Ownership is shared: the record in the manager's queue, the screen that consumed it and the caller may all
/// hold the same value, so it outlives the caller that built it (scene loads complete frames later). The held
/// type is remembered, so a screen reads it back safely: As<T>() answers null unless the value is exactly a T.
///
///     Manager::Add("Popup", PopupData{...});                       // the value is moved into shared storage
///     Manager::Add("Shop", std::make_shared<ShopData>(...));       // or shared as it is
///     if (auto popup = data.As<PopupData>()) ...                   // in OnActive(const ScreenArgument& data)
///
/// A C string becomes a std::string. Copying is one shared-pointer copy; main thread only, like the screens.
class ScreenArgument {
public:
    ScreenArgument() = default;
    ScreenArgument(std::nullptr_t) {}

    /// Shares an existing value (null: an empty argument).
    template <class T>
    ScreenArgument(std::shared_ptr<T> value)
    {
        if (value) {
            m_type = &typeid(std::remove_cv_t<T>);
            m_value = std::const_pointer_cast<std::remove_cv_t<T>>(std::move(value));
        }
    }

    /// Moves or copies a value into shared storage.
    template <class T, class D = std::decay_t<T>,
              class = std::enable_if_t<!std::is_same_v<D, ScreenArgument> && !std::is_same_v<D, std::nullptr_t> &&
                                       !detail::IsSharedPtr<D>::value>>
    ScreenArgument(T&& value)
    {
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            m_type = &typeid(std::string);
            m_value = std::make_shared<std::string>(value ? value : "");
        } else {
            m_type = &typeid(D);
            m_value = std::make_shared<D>(std::forward<T>(value));
        }
    }

    /// True when an argument was given.
    bool HasValue() const { return m_value != nullptr; }
    explicit operator bool() const { return HasValue(); }

    /// The value if it is exactly a T, shared; null when empty or of another type.
    template <class T> std::shared_ptr<T> As() const
    {
        if (!Is<T>()) return nullptr;
        return std::static_pointer_cast<T>(m_value);
    }
    /// The value if it is exactly a T; null otherwise. Valid while this argument (or another holder) lives.
    template <class T> T* Get() const { return Is<T>() ? static_cast<T*>(m_value.get()) : nullptr; }
    template <class T> bool Is() const { return m_value && *m_type == typeid(std::remove_cv_t<T>); }

    /// The held type (typeid(void) when empty), for logs.
    const std::type_info& Type() const { return m_value ? *m_type : typeid(void); }

    /// Same stored value (not equal contents).
    bool SharesWith(const ScreenArgument& other) const { return m_value == other.m_value; }

private:
    std::shared_ptr<void> m_value;
    const std::type_info* m_type = nullptr;
};

} // namespace Kiln::View
