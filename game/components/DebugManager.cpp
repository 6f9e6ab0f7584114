/*
 * Holds the debug flag and the surviving DebugManager in one DebugState per App. The static
 * methods work on that state without needing a component.
 */
#include "game/components/DebugManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/AppServices.h"
#include "game/components/FunctionHelper.h"

namespace Thimble {

namespace {

struct DebugState {
    bool forceDebugMode = false;
    engine::ObjRef<DebugManager> instance;
};

DebugState& State() { return engine::App::Current().Slot<DebugState>(); }

} // namespace

bool DebugManager::IsDebugMode()
{
    engine::App* app = engine::App::TryCurrent();
    // The app is tested first because State() goes through App::Current().
    return app && app->services().isDevelopmentBuild() && State().forceDebugMode;
}

bool DebugManager::forceDebugMode() { return State().forceDebugMode; }
void DebugManager::SetForceDebugMode(bool on) { State().forceDebugMode = on; }
DebugManager* DebugManager::instance() { return State().instance.Get(); }

void DebugManager::OnCreate()
{
    // Moved first, then (for a second copy) destroyed: a destroy-pending object is not re-parented.
    game::FunctionHelper::SetRootThenDontDestroy(gameObject());
    DebugState& s = State();
    // Only another live instance makes this one a duplicate; if the earlier one has been
    // destroyed, the reference is empty and this one takes its place.
    if (s.instance && s.instance.Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    s.instance = this;
}

} // namespace Thimble
