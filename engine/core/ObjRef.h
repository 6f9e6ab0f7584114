#pragma once
#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

/// Weak handle to a GameObject or Component: id + generation. Reads as null once the target is destroyed,
/// so "if the host object has been destroyed, nothing" is a plain null check. Copying is free; Get() is O(1).
/// Note: a target whose Destroy was requested still reads as live until the end of that frame.
template <class T>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(T* target) : m_id(target ? static_cast<const Object*>(target)->InstanceId() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjRef(const ObjRef<U>& other) : ObjRef(other.Get()) {}

    /// The target, or null when it is gone (or was never set).
    T* Get() const
    {
        if (!m_id) return nullptr;
        return static_cast<T*>(Object::FromId(m_id));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

private:
    ObjectId m_id;
};

} // namespace engine
