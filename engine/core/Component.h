#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {

class GameObject;
class Transform;

/// Behaviour attached to a GameObject, which owns it. Lifecycle calls, in order (see App.h for the frame):
///   OnCreate       once, when the component first stands in an active hierarchy: inside AddComponent on an
///                  active object outside a build; after the builder returns for objects made by a scene or
///                  template builder (so fields the builder set after AddComponent are visible, in creation
///                  order); on first activation for an object created inactive.
///   OnEnable       right after OnCreate, and whenever it becomes enabled with its object active in the hierarchy
///   OnStart        once, before its first OnUpdate, on the first frame it is active and enabled
///   OnUpdate       every frame while active and enabled
///   OnLateUpdate   every frame, after every OnUpdate and the routines
///   OnDisable      when disabled or its object deactivated (and before OnDestroy if it was enabled)
///   OnDestroy      once, at the end of the frame its destruction was requested in (or when its scene unloads)
///   OnApplicationFocus(bool), OnApplicationQuit  on every component that is active and enabled
/// Inactive objects get no update and no start until they are active.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Starts `routine` now (it runs to its first co_await before this returns) and owns it: it stops when
    /// this object is destroyed or deactivated. Starting on an inactive object logs a warning and does not run.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class App;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_enabledCalled = false;   ///< OnEnable delivered and not yet matched by OnDisable
    std::vector<std::shared_ptr<RoutineState>> m_routines;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }
} // namespace engine
