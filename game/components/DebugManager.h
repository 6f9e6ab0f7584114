#pragma once
#include "engine/core/Component.h"

namespace Thimble {

/// The process-wide debug-mode switch. It only works in a development build (the engine's debug-build
/// flag): IsDebugMode() is false in a release build whatever forceDebugMode says. The flag is never stored,
/// so every start of the game begins with the debug mode off.
///
/// The component keeps one instance for the whole run: a second one (a later scene's copy) destroys its
/// object. Both are first made root objects that survive scene loads. State lives in a slot of the running
/// App. Main thread.
class DebugManager final : public engine::Component {
public:
    /// Development build and forceDebugMode.
    static bool IsDebugMode();
    /// The switch DebugModeToggle flips; starts false.
    static bool forceDebugMode();
    static void SetForceDebugMode(bool on);
    /// The surviving instance; null when none was created (or it was destroyed).
    static DebugManager* instance();

protected:
    void OnCreate() override;
};

} // namespace Thimble
