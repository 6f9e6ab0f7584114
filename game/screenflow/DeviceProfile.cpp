/*
 * Looks up the device profile in the running App's slot.
 */
#include "game/screenflow/DeviceProfile.h"

#include "engine/core/App.h"

namespace Kiln::Utils {

DeviceProfile& DeviceProfile::Current()
{
    return engine::App::Current().Slot<DeviceProfile>();
}

} // namespace Kiln::Utils
