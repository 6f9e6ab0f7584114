#pragma once
#include "engine/core/Component.h"

namespace Thimble {

/// Hides its object, once when created, outside debug mode (Unset, ShowOnlyInDebugMode) or outside a
/// development build (ShowInDebugBuild). Toggling the debug mode later does not show or hide it again.
class DebugSwitchActive final : public engine::Component {
public:
    enum class Modes { Unset = 0, ShowOnlyInDebugMode = 1, ShowInDebugBuild = 2 };
    Modes mode = Modes::Unset;

protected:
    void OnCreate() override;
};

} // namespace Thimble
