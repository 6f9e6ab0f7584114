#pragma once
#include "engine/core/Component.h"

namespace Thimble {

/// Flips the debug mode (DebugManager::forceDebugMode) each time the button on the same object is clicked.
class DebugModeToggle final : public engine::Component {
public:
    void ToggleDebugMode();

protected:
    void OnStart() override;
};

} // namespace Thimble
