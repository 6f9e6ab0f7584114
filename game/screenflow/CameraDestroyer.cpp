#include "game/screenflow/CameraDestroyer.h"

#include "game/screenflow/Manager.h"
#include "game/screenflow/ManagerObject.h"

namespace Kiln::View {

void CameraDestroyer::OnDestroy()
{
    // Manager::Object does not set the manager up: nothing happens during teardown or in a run without one.
    if (ManagerObject* host = Manager::Object()) host->ActivateBackgroundCamera(true);
}

} // namespace Kiln::View
