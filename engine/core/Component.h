#pragma once
#include "engine/core/FrameDemand.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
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
/// Details: OnCreate runs for a disabled component too (OnEnable waits for SetEnabled(true)); OnDestroy
/// runs only for a component that had OnCreate; a component whose destruction was requested gets no more
/// OnStart/OnUpdate/OnLateUpdate. Components are visited scene by scene (the persistent scene first, then
/// in load order), each scene's tree depth first, an object's components in the order they were added.
/// An exception escaping a hook is logged as an error (with the type and hook) and the frame goes on.
/// The constructor runs before the component is attached: use OnCreate for anything needing gameObject().
/// A component without an OnUpdate (or OnLateUpdate) of its own costs nothing in that phase after its first
/// frame: the base hook notes that it ran and the frame stops calling it. So an override calls its direct
/// base's hook, never Component::OnUpdate / OnLateUpdate.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    /// Delivers OnEnable / OnDisable when the effective state changes. Does not stop routines.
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
    virtual void OnUpdate() { m_noUpdateHook = true; }
    virtual void OnLateUpdate() { m_noLateUpdateHook = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    /// Asked of a started, active and enabled component with an OnUpdate or OnLateUpdate of its own, after a
    /// frame, for the frame loop's idle rule (App.h): when its hooks next have something to do. The default,
    /// the next frame, is right for any hook that moves something every frame; one that only reacts to what
    /// others do (input, a value set) answers FrameDemand::None() while it has nothing in hand, or the real
    /// time its next step is due. Cheap: called once per frame for each such component.
    virtual FrameDemand NextFrameDemand() const { return FrameDemand::Next(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class App;
    using Hook = void (Component::*)();
    /// Calls a lifecycle hook; an exception escaping it is logged with the component's type and swallowed,
    /// so one faulty component does not stop the frame.
    void Invoke(Hook hook, const char* hookName);
    void InvokeFocus(bool hasFocus);
    /// Brings the delivered hooks in line with the current state: OnCreate on first standing in an active
    /// hierarchy, then OnEnable / OnDisable as enabled && activeInHierarchy says. Nothing while the component
    /// waits for its BuildScope or is being destroyed.
    void Reconcile();
    std::string TypeName() const;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_created = false;         ///< OnCreate delivered
    bool m_started = false;         ///< OnStart delivered
    bool m_enabledCalled = false;   ///< OnEnable delivered and not yet matched by OnDisable
    bool m_awaitingBuild = false;   ///< added inside a BuildScope that has not closed yet
    bool m_destroyHandled = false;  ///< destruction hooks delivered (or being delivered)
    bool m_noUpdateHook = false;    ///< the base OnUpdate ran: the type has none of its own
    bool m_noLateUpdateHook = false;///< the base OnLateUpdate ran: the type has none of its own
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
