/*
 * Connects the button on the same object to one process-wide flag and flips that flag on each
 * click.
 */
#include "game/components/DebugModeToggle.h"

#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/ui/Button.h"
#include "game/components/DebugManager.h"

namespace Thimble {

void DebugModeToggle::OnStart()
{
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("{0} DebugModeToggle has no button", gameObject()->name());
        return;
    }
    button->onClick.Subscribe(this, &DebugModeToggle::ToggleDebugMode).Release();
}

void DebugModeToggle::ToggleDebugMode()
{
    // Reads the shared flag at click time, so several toggles cannot disagree.
    DebugManager::SetForceDebugMode(!DebugManager::forceDebugMode());
}

} // namespace Thimble
