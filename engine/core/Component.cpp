#include "engine/core/Component.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace engine {

Component::~Component()
{
    // Normally the destroy path has stopped them already; this covers a component freed with its object
    // by any other road (teardown), so no routine outlives the component it belongs to.
    if (App* app = App::TryCurrent()) app->routines().StopAllFor(InstanceId());
}

Transform& Component::transform() const
{
    assert(m_gameObject && "Component::transform: the component is not attached yet (use OnCreate)");
    return m_gameObject->transform();
}

bool Component::isActiveAndEnabled() const
{
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_gameObject) Reconcile();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!routine.Valid()) return {};
    if (!m_gameObject || !m_gameObject->activeInHierarchy()) {
        Log::Warning("Routine not started: {0} on {1} is not active", TypeName(),
                     m_gameObject ? m_gameObject->name() : std::string("(detached)"));
        return {};   // the unstarted routine is freed with `routine`
    }
    return App::Current().routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { App::Current().routines().StopAllFor(InstanceId()); }

std::string Component::TypeName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

namespace {

// Runs one hook of `c`; an exception escaping it is logged and swallowed. The type name is only looked up
// on failure (a demangle costs far more than the call), and only while `c` is still alive: a hook may
// destroy its own component before it throws.
template <class F>
void Guarded(const Component* c, const char* hookName, F&& call, std::string (*typeName)(const Component*))
{
    const ObjectId id = c->InstanceId();
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Exception in {0}.{1}: {2}", Object::FromId(id) == c ? typeName(c) : "(destroyed)", hookName,
                   e.what());
    } catch (...) {
        Log::Error("Exception in {0}.{1}: {2}", Object::FromId(id) == c ? typeName(c) : "(destroyed)", hookName,
                   "unknown exception");
    }
}

} // namespace

void Component::Invoke(Hook hook, const char* hookName)
{
    Guarded(this, hookName, [&] { (this->*hook)(); }, [](const Component* c) { return c->TypeName(); });
}

void Component::InvokeFocus(bool hasFocus)
{
    Guarded(this, "OnApplicationFocus", [&] { OnApplicationFocus(hasFocus); },
            [](const Component* c) { return c->TypeName(); });
}

void Component::Reconcile()
{
    if (m_awaitingBuild || m_destroyHandled || !m_gameObject) return;
    const ObjectId id = InstanceId();
    auto gone = [this, id] { return Object::FromId(id) != this; };   // a hook destroyed this component

    if (!m_gameObject->activeInHierarchy()) {
        if (m_enabledCalled) {
            m_enabledCalled = false;
            Invoke(&Component::OnDisable, "OnDisable");
        }
        return;
    }
    if (!m_created) {
        m_created = true;
        Invoke(&Component::OnCreate, "OnCreate");
        if (gone() || m_destroyHandled) return;
    }
    const bool wantEnabled = m_enabled && m_gameObject->activeInHierarchy();
    if (wantEnabled && !m_enabledCalled) {
        m_enabledCalled = true;
        Invoke(&Component::OnEnable, "OnEnable");
    } else if (!wantEnabled && m_enabledCalled) {
        m_enabledCalled = false;
        Invoke(&Component::OnDisable, "OnDisable");
    }
}

} // namespace engine
