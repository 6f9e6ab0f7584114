#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

/// Makes its toggles exclusive: switching one on switches the others off. With allowSwitchOff false the
/// last one that is on cannot be switched off by the player.
/// Toggles hold their group weakly and leave it when they go.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    /// The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Switches every toggle off (raising their events), if allowSwitchOff.
    void SetAllTogglesOff();

    // Called by Toggle.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// `t` was switched on: switch the others off.
    void NotifyToggleOn(Toggle* t);
    const std::vector<Toggle*>& toggles() const { return m_toggles; }

private:
    std::vector<Toggle*> m_toggles;
};

} // namespace engine
