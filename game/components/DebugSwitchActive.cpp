/*
 * Decides once, from the mode, whether to deactivate its object; it never activates one. For the
 * debug-mode cases the flag must be on before OnCreate runs.
 */
#include "game/components/DebugSwitchActive.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppServices.h"
#include "game/components/DebugManager.h"

namespace Thimble {

void DebugSwitchActive::OnCreate()
{
    switch (mode) {
    case Modes::Unset:
    case Modes::ShowOnlyInDebugMode:
        if (!DebugManager::IsDebugMode()) gameObject()->SetActive(false);
        break;
    case Modes::ShowInDebugBuild:
        if (!engine::App::Current().services().isDevelopmentBuild()) gameObject()->SetActive(false);
        break;
    }
}

} // namespace Thimble
